#include "scene/SaveGameNameFilter.h"

namespace orbavel {

namespace {
bool isKept(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}
}  // namespace

std::string SaveGameNameFilter::filter(std::string_view input) {
    std::string kept;
    // Bytes of a UTF-8 sequence are all above 0x7F, so a non-ASCII letter goes away whole.
    for (char c : input) {
        if (isKept(c)) kept.push_back(c);
    }
    return kept;
}

void SaveGameNameFilter::filterText(const std::string& input) {
    InputField* target = field.get();
    if (!target) return;
    const std::string kept = filter(input);
    if (kept != target->text()) target->setTextWithoutNotify(kept);
}

}  // namespace orbavel
