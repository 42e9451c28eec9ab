// The Wayland protocols the screen speaks, their requests calling into the client library opened at
// run time: the generated headers' inline requests name the library's functions, which are renamed
// here to the loaded ones before those headers are read.
#pragma once

#include "vcl/screen/WaylandLibrary.h"

#define wl_proxy_marshal_flags (*::Screens::WaylandFunctions.proxy_marshal_flags)
#define wl_proxy_add_listener (*::Screens::WaylandFunctions.proxy_add_listener)
#define wl_proxy_destroy (*::Screens::WaylandFunctions.proxy_destroy)
#define wl_proxy_get_version (*::Screens::WaylandFunctions.proxy_get_version)
#define wl_proxy_set_user_data (*::Screens::WaylandFunctions.proxy_set_user_data)
#define wl_proxy_get_user_data (*::Screens::WaylandFunctions.proxy_get_user_data)

#include <wayland-client-protocol.h>

#include "fractional-scale-v1-client-protocol.h"
#include "primary-selection-unstable-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"
