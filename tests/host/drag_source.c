/* Drags a file onto a point of the screen the way a file manager does (XDND through GTK), moving the
 * pointer with XTest, for the real-window drop tests.
 *
 *   velort-drag-file <file>... <x> <y>     x, y: the drop point in screen coordinates
 *
 * Shows a small source window in the top left corner, drags from it to the point, drops, and exits 0
 * once GTK reports the drag finished (1 when it failed or timed out). */
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <stdlib.h>

static gchar** uris;
static int target_x, target_y;
static int step;
static int status = 1;
static Display* xd;

static void move_to(int x, int y) {
  XTestFakeMotionEvent(xd, -1, x, y, CurrentTime);
  XFlush(xd);
}

static void on_data_get(GtkWidget* w, GdkDragContext* c, GtkSelectionData* data, guint info, guint time, gpointer u) {
  (void)w;
  (void)c;
  (void)info;
  (void)time;
  (void)u;
  gtk_selection_data_set_uris(data, uris);
}

static void on_drag_end(GtkWidget* w, GdkDragContext* c, gpointer u) {
  (void)w;
  (void)c;
  (void)u;
  status = 0;
  g_timeout_add(300, (GSourceFunc)gtk_main_quit, NULL);
}

static gboolean on_failed(GtkWidget* w, GdkDragContext* c, GtkDragResult r, gpointer u) {
  (void)w;
  (void)c;
  (void)u;
  g_printerr("velort-drag-file: drag failed (%d)\n", r);
  status = 1;
  return FALSE;
}

/* Press inside the source, travel to the target in steps (the motion wakes the drop target), release. */
static gboolean tick(gpointer data) {
  (void)data;
  const int sx = 60, sy = 40, steps = 25;
  if (step == 0) {
    move_to(sx, sy);
  } else if (step == 1) {
    XTestFakeButtonEvent(xd, 1, True, CurrentTime);
    XFlush(xd);
  } else if (step <= 1 + steps) {
    const int k = step - 1;
    move_to(sx + (target_x - sx) * k / steps, sy + (target_y - sy) * k / steps);
  } else if (step <= 1 + steps + 5) {
    move_to(target_x + (step % 2), target_y); /* linger: let the target answer XdndPosition */
  } else if (step == 2 + steps + 5) {
    XTestFakeButtonEvent(xd, 1, False, CurrentTime);
    XFlush(xd);
  } else if (step > 2 + steps + 5 + 100) {
    g_printerr("velort-drag-file: the drag did not finish\n");
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  }
  ++step;
  return G_SOURCE_CONTINUE;
}

static gboolean start(gpointer data) {
  (void)data;
  g_timeout_add(60, tick, NULL);
  return G_SOURCE_REMOVE;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    g_printerr("usage: velort-drag-file <file>... <x> <y>\n");
    return 2;
  }
  gtk_init(&argc, &argv);
  uris = g_new0(gchar*, argc - 2);
  for (int i = 1; i < argc - 2; ++i) uris[i - 1] = g_filename_to_uri(argv[i], NULL, NULL);
  target_x = atoi(argv[argc - 2]);
  target_y = atoi(argv[argc - 1]);
  xd = gdk_x11_display_get_xdisplay(gdk_display_get_default());

  GtkWidget* win = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(win), 120, 80);
  gtk_window_move(GTK_WINDOW(win), 0, 0);
  GtkWidget* box = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(box), gtk_label_new("file"));
  gtk_container_add(GTK_CONTAINER(win), box);
  GtkTargetEntry targets[] = {{(gchar*)"text/uri-list", 0, 0}};
  gtk_drag_source_set(box, GDK_BUTTON1_MASK, targets, 1, GDK_ACTION_COPY);
  g_signal_connect(box, "drag-data-get", G_CALLBACK(on_data_get), NULL);
  g_signal_connect(box, "drag-end", G_CALLBACK(on_drag_end), NULL);
  g_signal_connect(box, "drag-failed", G_CALLBACK(on_failed), NULL);
  gtk_widget_show_all(win);
  g_timeout_add(500, start, NULL);
  gtk_main();
  return status;
}
