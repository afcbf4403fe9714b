// SPDX-License-Identifier: MIT
// WSJT-X datagrams from arbitrary bytes, in memory. A datagram is read or refused with a message;
// a read one has a known schema and a payload of the type its header names, and the senders of
// its decode or status are worked out from their texts. Under the sanitizers every read past the
// datagram's end, and every length trusted before it was checked, is a crash.
#include <cstdint>
#include <span>
#include <variant>

#include "fuzz/fuzz_failure.h"
#include "live/decoded_message.h"
#include "live/wsjtx_datagram.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Result<WsjtxMessage> read = ReadWsjtxDatagram(std::span<const std::uint8_t>(data, size));
  if (!read) {
    if (read.error().message.empty()) FuzzFailure("a refusal without a message");
    return 0;
  }
  const WsjtxMessage& message = *read;
  if (message.schema < kWsjtxFirstSchema || message.schema > kWsjtxLastSchema) {
    FuzzFailure("a datagram of an unknown schema was read");
  }
  if (message.id.size() > size) FuzzFailure("an id longer than the datagram");
  const bool unknown = std::holds_alternative<WsjtxUnknown>(message.payload);
  const bool known =
      message.type <= 3 || message.type == 5 || message.type == 6 || message.type == 12;
  if (unknown == known) FuzzFailure("a payload of another type than the header names");
  if (const auto* decode = std::get_if<WsjtxDecode>(&message.payload)) {
    (void)SenderOfDecodedMessage(decode->message);
  }
  return 0;
}
