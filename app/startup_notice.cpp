// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup_notice.h"

#include <QGuiApplication>

#ifdef OVALITH_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstring>

namespace ovalith {

namespace {

// Waits for the server's reply, one round trip per name. The 0 has the server create a name it
// does not know yet, so XCB_ATOM_NONE comes back only when the request itself failed.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

}  // namespace

// The message goes to the root window in 20-byte pieces: the first as
// _NET_STARTUP_INFO_BEGIN, the rest as _NET_STARTUP_INFO, ending with its zero
// byte. The id is quoted as the protocol asks, with its quotes and
// backslashes escaped.
void CompleteStartupNotice(const QByteArray& startupId) {
  if (startupId.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen) return;
  QByteArray quoted;
  for (char c : startupId) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  QByteArray message = "remove: ID=\"" + quoted + "\"";
  // The zero byte counts in size(), so the loop below sends it too. A 20-character id with nothing
  // to escape gives 12 + 20 + 1 + 1 = 34 bytes: one piece of 20 and one of 14.
  message.append('\0');
  const xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
  if (begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE) return;
  // Never shown: it exists so that the pieces carry the same window id, by which a receiver joins
  // them into one message.
  const xcb_window_t sender = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, sender, screen->root, -100, -100, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  for (qsizetype at = 0; at < message.size(); at += 20) {
    // Zeroed for each piece, so the unused end of a short last one holds zeros.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = sender;
    event.type = at == 0 ? begin : more;
    std::memcpy(event.data.data8, message.constData() + at, std::min<qsizetype>(20, message.size() - at));
    xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
  }
  xcb_destroy_window(connection, sender);
  // Requests wait in the connection's buffer until flushed; a process that ends soon after this
  // call could otherwise leave them unsent.
  xcb_flush(connection);
}

#else

void CompleteStartupNotice(const QByteArray&) {}

#endif

}  // namespace ovalith
