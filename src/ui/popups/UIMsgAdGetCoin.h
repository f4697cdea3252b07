// Placeholder until the ad-coin window lands: it opens and closes with the base animation only.
#pragma once

#include "ui/popups/UIMsgBase.h"

/// The ad-coin window's payload; it carries nothing but its kind.
class UIMsgAdGetCoinArgs : public UIMsgArgs {};

class UIMsgAdGetCoin : public UIMsgBase {};
