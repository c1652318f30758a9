#include "loader/LoaderHost.h"

namespace {
LoaderHost* installedHost = nullptr;
}

LoaderHost* LoaderHost::installed() { return installedHost; }
void LoaderHost::install(LoaderHost* host) { installedHost = host; }
