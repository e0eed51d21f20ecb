#include "features/MailLink.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace maillink {

std::string PercentEncode(const std::string& text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

std::string Compose(const std::string& subject, const std::vector<std::string>& parts, const std::string& separator,
                    const std::string& body) {
  const std::string address = engine::Settings::GetString("support_mail");
  if (address.empty()) engine::Log::Warning("Feedback mail: the setting \"support_mail\" is empty");
  std::string link = "mailto:" + address + "?subject=" + subject;
  for (size_t i = 0; i < parts.size(); ++i) link += (i ? separator : std::string()) + PercentEncode(parts[i]);
  return link + "&body=" + body;
}

}  // namespace maillink
