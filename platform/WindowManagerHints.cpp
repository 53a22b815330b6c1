#include "platform/WindowManagerHints.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QRect>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace platform {
namespace {

// The connection to the X server when the toolkit runs on X11; null on any other desktop.
xcb_connection_t* XConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // The protocol counts a name's length in 16 bits.
  const std::size_t length = std::strlen(name);
  if (length > std::numeric_limits<std::uint16_t>::max()) return XCB_ATOM_NONE;
  const ReplyPtr<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(length), name),
                            nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  const ReplyPtr<xcb_get_geometry_reply_t> reply(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
  return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Adds `state` to the window's _NET_WM_STATE: on a window the manager already manages by asking
// it, on one not yet shown by writing the property that the manager reads when it takes the
// window on (the toolkit keeps what it finds there).
void AddNetWmState(QWindow& window, const char* state) {
  xcb_connection_t* connection = XConnection();
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t netWmState = Atom(connection, "_NET_WM_STATE");
  const xcb_atom_t added = Atom(connection, state);
  if (netWmState == XCB_ATOM_NONE || added == XCB_ATOM_NONE) return;
  if (!window.isVisible()) {
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, netWmState, XCB_ATOM_ATOM, 32, 1, &added);
    xcb_flush(connection);
    return;
  }
  const xcb_window_t root = RootOf(connection, id);
  if (root == XCB_WINDOW_NONE) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = netWmState;
  message.data.data32[0] = 1;  // add
  message.data.data32[1] = added;
  message.data.data32[3] = 1;  // asked by a normal application
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

}  // namespace

void KeepOffTaskbar(QWindow& window) {
  AddNetWmState(window, "_NET_WM_STATE_SKIP_TASKBAR");
  AddNetWmState(window, "_NET_WM_STATE_SKIP_PAGER");
}

void DemandAttention(QWindow& window) {
  if (XConnection()) {
    // The toolkit's own alert asks nothing of a window that it still counts as active, which a
    // frameless window stays while another program is in front.
    AddNetWmState(window, "_NET_WM_STATE_DEMANDS_ATTENTION");
  } else {
    window.alert(0);
  }
}

bool DesktopCompositesTranslucentWindows() {
  xcb_connection_t* connection = XConnection();
  // A Wayland desktop is its own compositor.
  if (!connection) return QGuiApplication::platformName() == QLatin1String("wayland");
  char* host = nullptr;
  int display = 0;
  int screen = 0;
  if (!xcb_parse_display(nullptr, &host, &display, &screen)) screen = 0;
  std::free(host);
  // A compositing manager owns this selection for the screen it composites.
  const xcb_atom_t selection = Atom(connection, ("_NET_WM_CM_S" + std::to_string(screen)).c_str());
  if (selection == XCB_ATOM_NONE) return false;
  const ReplyPtr<xcb_get_selection_owner_reply_t> reply(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr), &std::free);
  return reply && reply->owner != XCB_WINDOW_NONE;
}

void TakeMouseOnlyWithin(QWindow& window, const QRect& area) {
  xcb_connection_t* connection = XConnection();
  if (!connection) return;
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
  if (!shape || !shape->present) return;
  // The X window counts device pixels, the toolkit's geometry logical ones.
  const qreal ratio = window.devicePixelRatio();
  const QPoint topLeft(qRound(area.left() * ratio), qRound(area.top() * ratio));
  const QPoint bottomRight(qRound((area.left() + area.width()) * ratio), qRound((area.top() + area.height()) * ratio));
  const xcb_rectangle_t inside{static_cast<std::int16_t>(topLeft.x()), static_cast<std::int16_t>(topLeft.y()),
                               static_cast<std::uint16_t>(std::max(0, bottomRight.x() - topLeft.x())),
                               static_cast<std::uint16_t>(std::max(0, bottomRight.y() - topLeft.y()))};
  xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                       static_cast<xcb_window_t>(window.winId()), 0, 0, 1, &inside);
  xcb_flush(connection);
}

}  // namespace platform
