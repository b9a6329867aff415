#pragma once

#include <windows.h>

namespace newton {

// The object a window of ours belongs to, for its window procedure: the
// pointer the object passed to CreateWindowExW is kept in the window's user
// data when the window is first created (WM_NCCREATE). Null for the
// messages a window gets before that, and once its owner has let it go.
template <class Owner>
Owner* WindowOwner(HWND window, UINT message, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace newton
