#pragma once
// The frame in which a second start hands its argument list to the running copy.
//
//   offset 0  4 bytes  "KHO1"
//   offset 4  4 bytes  payload length P, little-endian (at most 4 MiB less the 8 header bytes)
//   offset 8  4 bytes  argument count N, little-endian
//   then N times: 4 bytes length L, little-endian, and L bytes of the argument
//
// The payload holds exactly the N arguments. An argument is a file name or an option as the
// user gave it, relative names already made absolute; it holds no NUL and at most 4,095 bytes.
// The running copy answers one byte: 'A' when it took the list, 'R' when it refused the frame.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kHandOverMagic = "KHO1";
inline constexpr std::size_t kHandOverHeaderBytes = 8;
inline constexpr std::size_t kMaxHandOverFrameBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxHandOverArgumentBytes = 4095;
inline constexpr char kHandOverAccepted = 'A';
inline constexpr char kHandOverRefused = 'R';

// The frame for `arguments`; nullopt when an argument breaks the rules or the frame would be
// too large.
std::optional<std::string> EncodeHandOver(const std::vector<std::string>& arguments);

// The payload length a header announces; nullopt for a wrong magic or a length over the limit.
// `header` holds at least kHandOverHeaderBytes bytes.
std::optional<std::size_t> HandOverPayloadLength(std::string_view header);

// The arguments of a whole frame; nullopt for anything malformed: wrong magic or length, a
// count or length that runs past the end, bytes left over, a NUL or an over-long argument.
std::optional<std::vector<std::string>> DecodeHandOver(std::string_view frame);

// `name` made absolute against `folder` (the folder the user started in); absolute names and
// empty ones stay as they are. Options ("--run") pass unchanged.
std::string AbsoluteArgument(std::string_view name, std::string_view folder);

}  // namespace platform
