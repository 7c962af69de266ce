// Length of a sound file without decoding it, for the null audio backend: WAV from its header,
// MP3 by walking its frame headers. Lets a headless run know when a sound would have ended.
#pragma once

#include <optional>
#include <string>

namespace pk {

// Milliseconds of one pass; nullopt when the file is unreadable or not a WAV or MP3 we read.
std::optional<double> soundLengthMs(const std::string& fullPath);

}  // namespace pk
