/* Stands in for the desktop's file manager on the test session bus: owns
 * org.freedesktop.FileManager1 and appends every ShowItems URI to the file named by its argument.
 * Prints "ready" once the name is owned.
 *
 *   velort-fake-file-manager <log-file> */
#include <gio/gio.h>
#include <stdio.h>

static const char* log_path;
static GDBusNodeInfo* node_info;

static const gchar introspection[] =
    "<node><interface name='org.freedesktop.FileManager1'>"
    "<method name='ShowItems'><arg type='as' name='uris' direction='in'/>"
    "<arg type='s' name='startupId' direction='in'/></method>"
    "<method name='ShowFolders'><arg type='as' name='uris' direction='in'/>"
    "<arg type='s' name='startupId' direction='in'/></method>"
    "</interface></node>";

/* Serves both methods, since they take the same arguments; the method name written before each URI
   tells them apart in the log. ShowItems with two URIs appends two lines, each starting with
   "ShowItems". */
static void on_call(GDBusConnection* c, const gchar* sender, const gchar* path, const gchar* iface, const gchar* method,
                    GVariant* params, GDBusMethodInvocation* inv, gpointer data) {
  (void)c;
  (void)sender;
  (void)path;
  (void)iface;
  (void)data;
  GVariantIter* it = NULL;
  const gchar* uri = NULL;
  const gchar* startup = NULL;
  /* The iterator is allocated here and must be freed below, while startup only borrows memory from
     params, so it must not be freed. */
  g_variant_get(params, "(as&s)", &it, &startup);
  FILE* f = fopen(log_path, "a");
  while (g_variant_iter_loop(it, "&s", &uri)) {
    if (f) fprintf(f, "%s %s\n", method, uri);
  }
  /* Closing before the reply flushes the lines, so a caller that waits for the answer can read
     them from the log at once. */
  if (f) fclose(f);
  g_variant_iter_free(it);
  /* Neither method declares an out argument, so NULL, an empty result, is the matching reply. */
  g_dbus_method_invocation_return_value(inv, NULL);
}

static const GDBusInterfaceVTable vtable = {on_call, NULL, NULL, {0}};

/* GLib calls this once the bus connection exists but before it requests the name, so the object is
   registered by the time "ready" is printed. */
static void on_bus(GDBusConnection* c, const gchar* name, gpointer data) {
  (void)name;
  (void)data;
  g_dbus_connection_register_object(c, "/org/freedesktop/FileManager1", node_info->interfaces[0], &vtable, NULL, NULL,
                                    NULL);
}

static void on_name(GDBusConnection* c, const gchar* name, gpointer data) {
  (void)c;
  (void)name;
  (void)data;
  printf("ready\n");
  /* Stdout is block-buffered on a pipe; without the flush a waiting reader would not see the line. */
  fflush(stdout);
}

static void on_lost(GDBusConnection* c, const gchar* name, gpointer loop) {
  (void)c;
  (void)name;
  g_main_loop_quit(loop);
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  log_path = argv[1];
  node_info = g_dbus_node_info_new_for_xml(introspection, NULL);
  GMainLoop* loop = g_main_loop_new(NULL, FALSE);
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.FileManager1", G_BUS_NAME_OWNER_FLAGS_NONE, on_bus, on_name,
                 on_lost, loop, NULL);
  g_main_loop_run(loop);
  return 0;
}
