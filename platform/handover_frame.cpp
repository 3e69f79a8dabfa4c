/*
 * Packs an argument list into one length-prefixed frame and unpacks it again. A receiver can take
 * the eight header bytes, learn the payload length from them, gather the rest and decode the
 * whole. Both sides apply the same limits, so a frame built here also decodes here.
 */
#include "platform/handover_frame.h"

#include "platform/paths.h"

namespace platform {
namespace {

void PutU32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The caller makes sure that four bytes lie at `at`. The unsigned cast stops a byte of 0x80 or
// more from being sign-extended over the higher bytes.
std::uint32_t GetU32(std::string_view in, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= std::uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return value;
}

bool ValidArgument(std::string_view a) {
  return a.size() <= kMaxHandOverArgumentBytes && a.find('\0') == std::string_view::npos;
}

}  // namespace

std::optional<std::string> EncodeHandOver(const std::vector<std::string>& arguments) {
  std::string payload;
  PutU32(payload, static_cast<std::uint32_t>(arguments.size()));
  for (const std::string& a : arguments) {
    if (!ValidArgument(a)) return std::nullopt;
    PutU32(payload, static_cast<std::uint32_t>(a.size()));
    payload += a;
    if (payload.size() + kHandOverHeaderBytes > kMaxHandOverFrameBytes) return std::nullopt;
  }
  std::string frame(kHandOverMagic);
  PutU32(frame, static_cast<std::uint32_t>(payload.size()));
  // For the single argument "ab" the payload is 4 + 4 + 2 = 10 bytes and the frame 18.
  return frame + payload;
}

std::optional<std::size_t> HandOverPayloadLength(std::string_view header) {
  if (header.size() < kHandOverHeaderBytes || header.substr(0, 4) != kHandOverMagic)
    return std::nullopt;
  const std::size_t length = GetU32(header, 4);
  // Even an empty list has its 4-byte count, so DecodeHandOver can read the count unchecked.
  if (length < 4 || length > kMaxHandOverFrameBytes - kHandOverHeaderBytes) return std::nullopt;
  return length;
}

std::optional<std::vector<std::string>> DecodeHandOver(std::string_view frame) {
  const std::optional<std::size_t> length = HandOverPayloadLength(frame);
  if (!length || frame.size() != kHandOverHeaderBytes + *length) return std::nullopt;
  std::size_t at = kHandOverHeaderBytes;
  const std::size_t count = GetU32(frame, at);
  at += 4;
  // Every argument takes at least its 4 length bytes: a larger count cannot be true.
  if (count > (frame.size() - at) / 4) return std::nullopt;
  std::vector<std::string> arguments;
  arguments.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (frame.size() - at < 4) return std::nullopt;
    const std::size_t n = GetU32(frame, at);
    at += 4;
    // Comparing with the bytes left keeps `at` from passing the end, which would make the unsigned
    // subtractions wrap.
    if (n > kMaxHandOverArgumentBytes || n > frame.size() - at) return std::nullopt;
    const std::string_view a = frame.substr(at, n);
    if (!ValidArgument(a)) return std::nullopt;
    arguments.emplace_back(a);
    at += n;
  }
  if (at != frame.size()) return std::nullopt;
  return arguments;
}

std::string AbsoluteArgument(std::string_view name, std::string_view folder) {
  if (name.empty() || name[0] == '/' || name.starts_with("--")) return std::string(name);
  return JoinPath(folder, NormalizeSeparators(name));
}

}  // namespace platform
