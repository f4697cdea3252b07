/*
 * Turns the two bonus fractions of the payload into percent texts and puts them on the attack and
 * health labels.
 */
#include "ui/popups/UIMsgTotalBoosts.h"

#include <cmath>
#include <string>

#include <cstdlib>
#include "core/localization/UiLocalization.h"

EG_COMPONENT(UIMsgTotalBoosts) {
    DescribeMsgWindow(type);
    type.field("atk", &UIMsgTotalBoosts::atk).field("hp", &UIMsgTotalBoosts::hp);
}

std::string UIMsgTotalBoosts::Percent(float fraction) {
    // Sums of float fractions land just off whole numbers (0.07 x 100 = 7.0000005): whole percents
    // are shown as such, anything else with one decimal.
    const long long tenths = static_cast<long long>(std::nearbyint(fraction * 1000.0f));
    // The sign sits in `whole`, so the remainder is taken without it. Between -1 % and 0 `whole`
    // is 0 and loses the sign, which the next line puts back: -0.005 gives -5 tenths, whole 0,
    // rest 5, "-0.5%".
    const long long whole = tenths / 10, rest = std::llabs(tenths % 10);
    std::string text = (tenths < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
    if (rest != 0) text += "." + std::to_string(rest);
    return text + "%";
}

void UIMsgTotalBoosts::SetData(std::function<void()> closeAction, std::shared_ptr<UIMsgArgs> arg) {
    UIMsgBase::SetData(std::move(closeAction), arg);
    auto payload = std::dynamic_pointer_cast<UIMsgTotalBoostsArgs>(arg);
    // A missing payload, or one of another type, shows "0%" twice.
    const float a = payload ? payload->atk : 0.0f;
    const float h = payload ? payload->hp : 0.0f;
    if (atk) atk->OnUIFront("card/unitDamage", Percent(a));
    if (hp) hp->OnUIFront("card/unitHealth", Percent(h));
}
