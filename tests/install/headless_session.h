// A fresh installer session for a screen test: a kit of its own on a headless 80x25
// screen, and the session on it. Nothing is shared with another test; the screen ends
// when the kit goes.
#pragma once

#include "common/window/headless_backend.h"
#include "common/window/kit.h"
#include "install/installer_session.h"

namespace installer::testing {

struct HeadlessSession {
  HeadlessSession() : screen(win::StartHeadlessScreen(kit, 25, 80)), session(kit) {}

  // In this order: the session goes before the kit it draws on.
  win::Kit kit;
  win::HeadlessBackend& screen;
  InstallerSession session;
};

}  // namespace installer::testing
