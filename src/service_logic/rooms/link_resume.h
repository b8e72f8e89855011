#pragma once

// How a room link cut short is taken up again: the client opens a new WebSocket with the same
// session, naming in its upgrade request the last packet it received; the server answers the
// upgrade naming the last one it received, and each side sends again what came after.
namespace service_logic::rooms::wire {

inline constexpr const char* kResumeHeader = "Lexiquor-Resume";
inline constexpr const char* kReceivedHeader = "Lexiquor-Received";

}  // namespace service_logic::rooms::wire
