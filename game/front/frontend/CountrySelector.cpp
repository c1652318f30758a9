#include "frontend/CountrySelector.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/Format.h"
#include "frontend/CountryTable.h"
#include "global/Global.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "services/GameServices.h"

int32_t CountrySelector::countryOrder[241];

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

} // namespace

CountrySelector::CountrySelector(float x, float y, float z, int32_t* countryPosition, const WString& caption,
                                 const WString& description)
    : SpinBox(x, y, z, countryPosition, 0, kCountryCount - 1, 1, caption, description) {
    setWidth(512);
    std::iota(countryOrder, countryOrder + kCountryCount, 0);
    std::sort(countryOrder + 1, countryOrder + kCountryCount, [](int32_t a, int32_t b) {
        return std::u16string_view(kCountryTable[a].code) < std::u16string_view(kCountryTable[b].code);
    });
}

int32_t CountrySelector::countryAt(int32_t position) {
    return position >= 0 && position < kCountryCount ? countryOrder[position] : 0;
}

void CountrySelector::tick(double time, double dt) {
    SpinBox::tick(time, dt);
    QovInput* input = QovInput::installed();
    char16_t typed = input ? input->typedChar : 0;
    if (bHovered && typed != 0) {
        // Codes are capitals; a letter typed in lower case means the same.
        if (typed >= u'a' && typed <= u'z') typed = char16_t(typed - u'a' + u'A');
        for (int32_t i = 1; i <= kCountryCount; ++i) {
            const int32_t candidate = (*value + i) % kCountryCount;
            if (kCountryTable[countryAt(candidate)].code[0] == typed) {
                *value = candidate;
                onClicked();
                break;
            }
        }
    }
    if (bClicked) {
        GameConfigurationRecord& config = theGlobal->config;
        const CountryEntry& country = kCountryTable[countryAt(*value)];
        config.countryCode[0] = uint8_t(country.code[0]);
        config.countryCode[1] = uint8_t(country.code[1]);
        placeVector(country.latitude * kDegrees, country.longitude * kDegrees, config.mapPosition);
    }
}

WString CountrySelector::valueText() const {
    const int32_t index = countryAt(*value);
    return formatString(u"%s (%s)", WString(kCountryTable[index].code), GameServices::text(TXT_COUNTRYNONE + index));
}

void CountrySelector::renderContent(const V3& at) {
    const WString text = valueText();
    const float fit = captionFitScale(text);
    drawValueText(at, V3(scale.x * fit, scale.y * fit, scale.z * fit), text);
}
