#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "service_logic/mobile_backend/mobile_store.h"
#include "service_logic/mobile_backend/mobile_store_types.h"

namespace service_logic::mobile_backend {

// Who a request is made by: the owner its writes are filed under, and the transfer ID that
// owner may issue. The game's own client gives its identity and CodeOf it; the server gives the
// session's owner key and the ID recorded when the session opened, never what a body says.
struct Caller {
  std::string owner;
  std::string issuerCode;
};

// The operations, each one request: "Find", "Count", "Save", "Delete", "SaveFile", "FetchFile",
// "DeleteFile", "IssueTransfer", "ClaimTransfer".
inline constexpr const char* kOperations[] = {"Find",      "Count",      "Save",          "Delete",       "SaveFile",
                                              "FetchFile", "DeleteFile", "IssueTransfer", "ClaimTransfer"};

// Whether the operation writes, a claim included (its refusals are counted apart).
bool IsWrite(std::string_view operation);

// Runs one operation on the open store for `caller`, with the arguments and answer in the JSON
// of mobile_json.h (files as base64 text):
//   Find {"query"} -> {"rows": [row]};  Count {"query"} -> {"count"}
//   Save {"row"} -> {"row"};  Delete {"class", "objectId"} -> {}
//   SaveFile {"name", "data"} -> {};  FetchFile {"name"} -> {"data"};  DeleteFile {"name"} -> {}
//   IssueTransfer {"code", "password", "device", "file"} -> {};  ClaimTransfer {"code", "password"} -> {"file"}
// A new row is given `newObjectId`. Malformed arguments are "InvalidArgument", an unknown
// operation "NotAllowed".
Outcome<nlohmann::json> HandleMobileRequest(MobileStore& store, std::string_view operation, const Caller& caller,
                                            const nlohmann::json& arguments, const std::string& newObjectId);

}  // namespace service_logic::mobile_backend
