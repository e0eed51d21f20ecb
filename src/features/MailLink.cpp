/*
 * Builds a mailto link from the configured address, a ready-encoded subject and body, and detail
 * strings that it encodes itself.
 */
#include "features/MailLink.h"

#include "engine/Log.h"
#include "engine/PercentEncode.h"
#include "engine/Settings.h"

namespace maillink {

std::string PercentEncode(const std::string& text) { return engine::PercentEncode(text, "-._~"); }

std::string Compose(const std::string& subject, const std::vector<std::string>& parts, const std::string& separator,
                    const std::string& body) {
  const std::string address = engine::Settings::GetString("support_mail");
  if (address.empty()) engine::Log::Warning("Feedback mail: the setting \"support_mail\" is empty");
  std::string link = "mailto:" + address + "?subject=" + subject;
  // The separator goes between parts only and is not encoded: "a" and "b" joined by "_" add "a_b"
  // to the subject.
  for (size_t i = 0; i < parts.size(); ++i) link += (i ? separator : std::string()) + PercentEncode(parts[i]);
  return link + "&body=" + body;
}

}  // namespace maillink
