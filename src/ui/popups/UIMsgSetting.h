// Placeholder until the settings window lands: it opens and closes with the base animation only.
#pragma once

#include "ui/popups/UIMsgBase.h"

class UIMsgSetting : public UIMsgBase {};
