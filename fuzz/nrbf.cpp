// The save files' container: any bytes either decode to a string that encodes back to a
// stream decoding to the same string, or are refused with a reason.
#include <string>

#include "FuzzWorld.h"
#include "engine/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::optional<std::string> text = engine::DecodeNrbfString(fuzz::AsText(data, size), &error);
  if (!text) {
    fuzz::Require(!error.empty(), "a refused stream says why");
    return 0;
  }
  const std::string again = engine::EncodeNrbfString(*text);
  fuzz::Require(engine::DecodeNrbfString(again) == text, "an accepted string survives encoding");
  return 0;
}
