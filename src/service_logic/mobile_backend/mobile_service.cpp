/*
 * Carries out a named request by reading its JSON arguments, making one call on the store and
 * turning the outcome back into JSON. Run picks the operation, and Answer passes a store error
 * through or converts the value. Exceptions from reading arguments travel up to
 * HandleMobileRequest, which makes them an error outcome.
 */
#include "service_logic/mobile_backend/mobile_service.h"

#include "service_logic/mobile_backend/mobile_json.h"

namespace service_logic::mobile_backend {
namespace {

using nlohmann::json;
using Result = Outcome<json>;

// The converter runs only on success, so it never sees the default value that a failed outcome
// holds.
template <class T, class Convert>
Result Answer(Outcome<T> outcome, Convert convert) {
  if (!outcome.ok) return Result::Failure(std::move(outcome.error));
  return Result::Success(convert(outcome.value));
}

// Success without a result answers {} rather than null. The type is written qualified because this
// function hides its name here.
Result Done(const Outcome<mobile_backend::Done>& outcome) {
  return Answer(outcome, [](const mobile_backend::Done&) { return json::object(); });
}

Bytes BytesArgument(const json& arguments, const char* name) {
  const auto& text = arguments.at(name);
  auto bytes = json_form::BytesOf(text.get<std::string>());
  // Thrown as a JSON error so that bad base64 ends as "InvalidArgument", just as a missing member
  // does.
  if (!bytes) throw json::type_error::create(302, std::string(name) + " is not base64", &text);
  return std::move(*bytes);
}

std::string Text(const json& arguments, const char* name) { return arguments.at(name).get<std::string>(); }

// Ownership comes from the caller, never from the arguments, and no call passes asOperator, so
// each runs with an ordinary identity's rights. Arguments are read before the store is called, so
// a malformed one changes nothing.
Result Run(MobileStore& store, std::string_view operation, const Caller& caller, const json& arguments,
           const std::string& newObjectId) {
  const std::string& owner = caller.owner;
  if (operation == "Find")
    return Answer(store.Find(json_form::QueryOf(arguments.at("query")), owner), [](const std::vector<Row>& rows) {
      json list = json::array();
      for (const Row& row : rows) list.push_back(json_form::OfRow(row));
      return json{{"rows", std::move(list)}};
    });
  if (operation == "Count")
    return Answer(store.Count(json_form::QueryOf(arguments.at("query")), owner), [](std::int64_t count) {
      return json{{"count", count}};
    });
  if (operation == "Save") {
    const Row row = json_form::RowOf(arguments.at("row"));
    // A row that already has an id is an update, so the spare id is withheld from the store.
    return Answer(store.Save(row, owner, row.objectId.empty() ? newObjectId : std::string()), [](const Row& saved) {
      return json{{"row", json_form::OfRow(saved)}};
    });
  }
  if (operation == "Delete") return Done(store.Delete(Text(arguments, "class"), Text(arguments, "objectId"), owner));
  if (operation == "SaveFile")
    return Done(store.SaveFile(Text(arguments, "name"), BytesArgument(arguments, "data"), owner));
  if (operation == "FetchFile")
    return Answer(store.FetchFile(Text(arguments, "name"), owner), [](const Bytes& bytes) {
      return json{{"data", json_form::OfBytes(bytes)}};
    });
  if (operation == "DeleteFile") return Done(store.DeleteFile(Text(arguments, "name"), owner));
  // The claimed code and the caller's own issuerCode go in separately, so the store can compare
  // them.
  if (operation == "IssueTransfer")
    return Done(store.IssueTransfer(Text(arguments, "code"), Text(arguments, "password"), Text(arguments, "device"),
                                    BytesArgument(arguments, "file"), owner, caller.issuerCode, newObjectId));
  if (operation == "ClaimTransfer")
    return Answer(store.ClaimTransfer(Text(arguments, "code"), Text(arguments, "password"), owner),
                  [](const Bytes& bytes) {
                    return json{{"file", json_form::OfBytes(bytes)}};
                  });
  return Result::Failure(errors::kNotAllowed, "no such operation: " + std::string(operation));
}

}  // namespace

// Keep in step with Run: a writing operation left out here would be taken for a read, as an
// unknown name is.
bool IsWrite(std::string_view operation) {
  return operation == "Save" || operation == "Delete" || operation == "SaveFile" || operation == "DeleteFile" ||
         operation == "IssueTransfer" || operation == "ClaimTransfer";
}

Outcome<json> HandleMobileRequest(MobileStore& store, std::string_view operation, const Caller& caller,
                                  const json& arguments, const std::string& newObjectId) {
  // Only JSON exceptions become an answer; others, such as a failed allocation, pass on to the
  // caller.
  try {
    return Run(store, operation, caller, arguments, newObjectId);
  } catch (const json::exception& error) {
    return Result::Failure(errors::kInvalidArgument, error.what());
  }
}

}  // namespace service_logic::mobile_backend
