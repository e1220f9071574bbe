#include "core/settingstable.h"

std::span<const SettingDef> protSettingsB() { return {}; }
