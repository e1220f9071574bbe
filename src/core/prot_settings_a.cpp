#include "core/settingstable.h"

std::span<const SettingDef> protSettingsA() { return {}; }
