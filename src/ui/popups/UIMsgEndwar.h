// Placeholder until the battle result window lands: it opens and closes with the base animation only.
#pragma once

#include "ui/popups/UIMsgBase.h"

class UIMsgEndwar : public UIMsgBase {};
