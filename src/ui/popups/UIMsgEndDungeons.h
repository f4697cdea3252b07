// Placeholder until the dungeon result window lands: it opens and closes with the base animation only.
#pragma once

#include "ui/popups/UIMsgBase.h"

class UIMsgEndDungeons : public UIMsgBase {};
