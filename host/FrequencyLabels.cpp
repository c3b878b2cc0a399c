#include "FrequencyLabels.h"

#include <array>

namespace host {

namespace {

struct Label {
    const char* traditional;
    const char* simplified;
};

// By frequency value, 1..22.
constexpr std::array<Label, 22> kLabels = {{
    {"Tick", "Tick"},         {"1分鐘", "1分钟"},     {"5分鐘", "5分钟"},     {"10分鐘", "10分钟"},
    {"15分鐘", "15分钟"},     {"30分鐘", "30分钟"},   {"60分鐘", "60分钟"},   {"日線", "日线"},
    {"週線", "周线"},         {"月線", "月线"},       {"還原日線", "还原日线"}, {"還原週線", "还原周线"},
    {"還原月線", "还原月线"}, {"季線", "季线"},       {"半年線", "半年线"},   {"年線", "年线"},
    {"20分鐘", "20分钟"},     {"3分鐘", "3分钟"},     {"45分鐘", "45分钟"},   {"90分鐘", "90分钟"},
    {"120分鐘", "120分钟"},   {"180分鐘", "180分钟"},
}};

}  // namespace

std::string FrequencyLabel(int frequency, bool simplified) {
    if (frequency < 1 || frequency > static_cast<int>(kLabels.size())) return std::to_string(frequency);
    const Label& label = kLabels[static_cast<size_t>(frequency - 1)];
    return simplified ? label.simplified : label.traditional;
}

}  // namespace host
