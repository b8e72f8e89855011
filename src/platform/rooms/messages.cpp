/*
 * Gives refusal reasons and disconnect causes as text, each spelled like its enumerator; the views
 * point at literals and stay valid for the whole run.
 */
#include "platform/rooms/messages.h"

namespace platform::rooms {

std::string_view Name(RefusalReason reason) {
  switch (reason) {
    case RefusalReason::ExpectedValuesDiffer: return "ExpectedValuesDiffer";
    case RefusalReason::NotOwner: return "NotOwner";
    case RefusalReason::WrongType: return "WrongType";
    case RefusalReason::TooLong: return "TooLong";
    case RefusalReason::TooManyKeys: return "TooManyKeys";
    case RefusalReason::NotInRoom: return "NotInRoom";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number.
  return "";
}

std::string_view Name(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::DisconnectByClientLogic: return "DisconnectByClientLogic";
    case DisconnectCause::ClientTimeout: return "ClientTimeout";
    case DisconnectCause::ServerTimeout: return "ServerTimeout";
  }
  return "";
}

}  // namespace platform::rooms
