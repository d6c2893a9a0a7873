/* Looks at and pokes the top-level X11 window of a process, as a window manager would, for the
 * real-window tests (no window manager runs under Xvfb).
 *
 *   velort-x11-probe info <pid>   prints {"title","x","y","width","height","minWidth","minHeight","wmClass",
 *                                 "iconSizes"} as JSON: wmClass is [instance, class] of WM_CLASS, iconSizes
 *                                 the "WxH" of each image in _NET_WM_ICON
 *   velort-x11-probe close <pid>  sends WM_DELETE_WINDOW, as the title bar's close button and Alt+F4 do
 *   velort-x11-probe colours <pid>  prints how many distinct colours a grid of samples over the middle
 *                                   of the window shows, up to 64 (1 while nothing is painted there)
 *
 * Exit code 3 when the process has no mapped top-level window. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Windows of other processes come and go while the probe walks the tree (a bench starts and stops
 * programs under the same server); a request on one that just went fails with BadWindow, which must
 * not end the probe. Each call's own result already says when it failed. */
static int ignore_x_error(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

static Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

static long window_pid(Display* d, Window w) {
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = NULL;
  long pid = -1;
  if (XGetWindowProperty(d, w, atom(d, "_NET_WM_PID"), 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) ==
          Success &&
      data && n == 1) {
    pid = (long)*(unsigned long*)data;
  }
  if (data) XFree(data);
  return pid;
}

static Window find_window(Display* d, long pid) {
  Window root = DefaultRootWindow(d), parent, *children = NULL;
  unsigned int n = 0;
  Window found = 0;
  if (!XQueryTree(d, root, &root, &parent, &children, &n)) return 0;
  for (unsigned int i = 0; i < n && !found; ++i) {
    XWindowAttributes a;
    if (window_pid(d, children[i]) == pid && XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
        a.class == InputOutput) {
      found = children[i];
    }
  }
  if (children) XFree(children);
  return found;
}

static void print_json_string(const char* s) {
  putchar('"');
  for (const unsigned char* p = (const unsigned char*)s; *p; ++p) {
    if (*p == '"' || *p == '\\')
      printf("\\%c", *p);
    else if (*p < 0x20)
      printf("\\u%04x", *p);
    else
      putchar(*p);
  }
  putchar('"');
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: velort-x11-probe info|close <pid>\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "velort-x11-probe: cannot open display\n");
    return 2;
  }
  XSetErrorHandler(ignore_x_error);
  Window w = find_window(d, atol(argv[2]));
  if (!w) return 3;
  if (strcmp(argv[1], "close") == 0) {
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = atom(d, "WM_PROTOCOLS");
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)atom(d, "WM_DELETE_WINDOW");
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &ev);
    XSync(d, False);
    return 0;
  }
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return 3;
  if (strcmp(argv[1], "colours") == 0) {
    /* The middle half of the window, away from any frame the program draws itself. */
    const int x0 = a.width / 4, y0 = a.height / 4, cw = a.width / 2, ch = a.height / 2;
    XImage* img = cw > 0 && ch > 0 ? XGetImage(d, w, x0, y0, (unsigned)cw, (unsigned)ch, AllPlanes, ZPixmap) : NULL;
    unsigned long seen[64];
    int distinct = 0;
    if (img) {
      for (int gy = 0; gy < ch; gy += 6) {
        for (int gx = 0; gx < cw; gx += 6) {
          const unsigned long px = XGetPixel(img, gx, gy);
          int known = 0;
          for (int i = 0; i < distinct && !known; ++i) known = seen[i] == px;
          if (!known && distinct < 64) seen[distinct++] = px;
        }
      }
      XDestroyImage(img);
    }
    printf("%d\n", distinct);
    XCloseDisplay(d);
    return 0;
  }
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  XSizeHints hints;
  long supplied = 0;
  int min_w = -1, min_h = -1;
  if (XGetWMNormalHints(d, w, &hints, &supplied) && (hints.flags & PMinSize)) {
    min_w = hints.min_width;
    min_h = hints.min_height;
  }
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* title = NULL;
  XGetWindowProperty(d, w, atom(d, "_NET_WM_NAME"), 0, 1024, False, atom(d, "UTF8_STRING"), &type, &format, &n, &after,
                     &title);
  printf("{\"title\":");
  print_json_string(title ? (const char*)title : "");
  printf(",\"x\":%d,\"y\":%d,\"width\":%d,\"height\":%d,\"minWidth\":%d,\"minHeight\":%d", x, y, a.width, a.height,
         min_w, min_h);
  XClassHint class_hint = {NULL, NULL};
  XGetClassHint(d, w, &class_hint);
  printf(",\"wmClass\":[");
  print_json_string(class_hint.res_name ? class_hint.res_name : "");
  putchar(',');
  print_json_string(class_hint.res_class ? class_hint.res_class : "");
  printf("],\"iconSizes\":[");
  /* _NET_WM_ICON: width, height, then width*height pixels, repeated for each size. */
  unsigned char* icon = NULL;
  if (XGetWindowProperty(d, w, atom(d, "_NET_WM_ICON"), 0, 1 << 24, False, XA_CARDINAL, &type, &format, &n, &after,
                         &icon) == Success &&
      icon && format == 32) {
    const unsigned long* v = (const unsigned long*)icon;
    for (unsigned long i = 0; i + 2 <= n;) {
      const unsigned long iw = v[i], ih = v[i + 1];
      printf("%s\"%lux%lu\"", i ? "," : "", iw, ih);
      if (iw == 0 || ih == 0 || iw * ih > n - i - 2) break;
      i += 2 + iw * ih;
    }
  }
  printf("]}\n");
  if (icon) XFree(icon);
  if (class_hint.res_name) XFree(class_hint.res_name);
  if (class_hint.res_class) XFree(class_hint.res_class);
  if (title) XFree(title);
  XCloseDisplay(d);
  return 0;
}
