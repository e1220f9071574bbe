// The settings file writer is not built yet: a clean compile in save mode writes nothing.
#include "settings/compiler.h"

void saveCompiledSettings() {}
