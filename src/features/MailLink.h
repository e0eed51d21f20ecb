// The feedback mail links of the settings and the rate-us form: "mailto:" and
// the support address (the setting "support_mail"), a subject of a fixed
// prefix and the player's details, and a fixed body. The details come from
// the record and the device, so each is percent-encoded: none can end the
// subject or add fields to the link.
#pragma once
#include <string>
#include <vector>

namespace maillink {

std::string PercentEncode(const std::string& text);
// `subject` and `body` are already encoded; the parts are joined by `separator`.
std::string Compose(const std::string& subject, const std::vector<std::string>& parts, const std::string& separator,
                    const std::string& body);

}  // namespace maillink
