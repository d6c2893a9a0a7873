/* The floor for velort's start-up benchmark: the smallest GTK 3 + WebKitGTK 4.1 program that shows a
 * static page in a 1320 x 860 window. Whatever velort spends above this program's first paint and
 * memory is its own; bench/host/startup.measure.ts starts both under one Xvfb, alternately.
 *
 *   velort-webkit-floor           (ends with SIGTERM or when its window is closed) */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

/* A few lines of text on a dark ground with coloured blocks, so the benchmark's paint probe (distinct
 * colours in the middle of the window) sees it as painted, as it sees velort's landing page. */
static const char kPage[] =
    "<!doctype html><html lang=\"ru\"><head><meta charset=\"utf-8\"><title>Floor</title>"
    "<style>body{margin:0;background:#060913;color:#e2e8f0;font-family:sans-serif}"
    "main{max-width:960px;margin:0 auto;padding:120px 24px}h1{font-size:44px;margin:0 0 24px}"
    "p{font-size:16px;line-height:1.6;color:#94a3b8}.cards{display:flex;gap:20px;margin-top:40px}"
    ".cards div{flex:1;height:220px;border-radius:24px;border:1px solid #334155;padding:24px}"
    "</style></head><body><main><h1>Тыловые расчёты и документы</h1>"
    "<p>Статическая страница без сценариев: нижняя граница запуска окна GTK с WebKitGTK.</p>"
    "<div class=\"cards\"><div style=\"background:#1e1b4b\">Калькулятор</div>"
    "<div style=\"background:#042f2e\">Учёт рабочего времени</div>"
    "<div style=\"background:#241804\">Питание</div></div></main></body></html>";

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "WebKitGTK floor");
  gtk_window_set_default_size(GTK_WINDOW(window), 1320, 860);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
