#pragma once

// The class and fields of the battle ranking's rows.
namespace ranking_fields {
inline constexpr const char* kClass = "BATTLERANKING";
inline constexpr const char* kUuid = "UUID";
inline constexpr const char* kName = "NAME";
inline constexpr const char* kWin = "WIN";
inline constexpr const char* kLose = "LOSE";
inline constexpr const char* kConsecutive = "CONSECUTIVE";
inline constexpr const char* kDeviceType = "DEVICETYPE";
}  // namespace ranking_fields
