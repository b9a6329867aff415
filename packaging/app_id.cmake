# The application's id: the name of the desktop entry and of the metainfo,
# the icon's name, and the desktop file name the program gives the window
# system (its Wayland app id). The program has no domain of its own, so it
# lives under example.org, which is reserved for names that belong to no one;
# move it here, in one place, when the program gets a home.
set(NEWTON_APP_ID org.example.newton)
# The class in the X11 class hint of the program's windows, which launchers
# and task bars match against the entry's StartupWMClass: the application
# title with a capital first letter.
set(NEWTON_WM_CLASS Newton)
