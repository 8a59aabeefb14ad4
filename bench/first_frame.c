/* Starts a program on the X display and reports how long it took from the
 * exec to the first frame with content in one of its top-level windows (its
 * map, then the first damage to it), and its private memory (RssAnon) and
 * CPU time then.
 * Usage: first_frame PROGRAM [ARG...]   prints "ms rss_kb cpu_ms"
 * (cpu_ms: the CPU time its threads had used by then).
 * With a window manager running, its frames are not the program's windows:
 * the top-levels watched are those that clients other than the window
 * manager (and this one) create on the root window, wherever they are
 * reparented to. For a window with a background colour, the first damage is
 * the server's fill when it is mapped. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { MAX_WATCHED = 64 };

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* CPU time of all the program's threads so far. */
static double cpu_ms(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    double ns = 0;
    if (!tasks)
        return -1;
    for (struct dirent* task; (task = readdir(tasks));) {
        if (task->d_name[0] == '.')
            continue;
        char stat_path[400];
        snprintf(stat_path, sizeof stat_path, "%s/%s/schedstat", path, task->d_name);
        FILE* f = fopen(stat_path, "r");
        double on_cpu;
        if (f && fscanf(f, "%lf", &on_cpu) == 1)
            ns += on_cpu;
        if (f)
            fclose(f);
    }
    closedir(tasks);
    return ns / 1e6;
}

static long rss_anon_kb(pid_t pid) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    long kb = -1;
    if (!f)
        return -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "RssAnon: %ld kB", &kb) == 1)
            break;
    fclose(f);
    return kb;
}

/* Windows vanish while we look at them; that is no error here. */
static int ignore_x_error(Display* dpy, XErrorEvent* error) {
    (void)dpy;
    (void)error;
    return 0;
}

/* The window manager's check window names the client that manages. */
static Window window_manager_check(Display* dpy, Window root) {
    Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    Window found = None;
    if (XGetWindowProperty(dpy, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (type == XA_WINDOW && format == 32 && count == 1)
            found = *(Window*)data;
        XFree(data);
    }
    return found;
}

struct watch {
    Display* dpy;
    XID resource_mask;
    XID own_client, wm_client;
    Window watched[MAX_WATCHED];
    int count;
};

static XID client_of(const struct watch* w, Window window) { return window & ~w->resource_mask; }

static int is_candidate(const struct watch* w, Window window) {
    XID client = client_of(w, window);
    return client != w->own_client && (w->wm_client == 0 || client != w->wm_client);
}

static void watch_damage(struct watch* w, Window window) {
    for (int k = 0; k < w->count; ++k)
        if (w->watched[k] == window)
            return;
    if (w->count == MAX_WATCHED)
        return;
    w->watched[w->count++] = window;
    XDamageCreate(w->dpy, window, XDamageReportNonEmpty);
    XSync(w->dpy, False);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: first_frame PROGRAM [ARG...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "first_frame: no display\n");
        return 2;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        fprintf(stderr, "first_frame: no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignore_x_error);
    Window root = DefaultRootWindow(dpy);
    const xcb_setup_t* setup = xcb_get_setup(XGetXCBConnection(dpy));
    struct watch w = {dpy, setup->resource_id_mask, setup->resource_id_base, 0, {0}, 0};
    Window wm = window_manager_check(dpy, root);
    if (wm != None)
        w.wm_client = client_of(&w, wm);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double elapsed = -1;
    double deadline = start + 20000;
    while (elapsed < 0 && now_ms() < deadline) {
        if (!XPending(dpy)) {
            /* Wait for the X connection; wake now and then to see whether
             * the program died. */
            int fd = ConnectionNumber(dpy), status;
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(fd, &readable);
            struct timeval wake = {0, 100000};
            select(fd + 1, &readable, NULL, NULL, &wake);
            if (waitpid(pid, &status, WNOHANG) == pid) {
                fprintf(stderr, "first_frame: %s exited before its first frame\n", argv[1]);
                return 1;
            }
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root &&
            !ev.xcreatewindow.override_redirect && is_candidate(&w, ev.xcreatewindow.window)) {
            /* Follow it through a reparenting window manager; it may have
             * been mapped before we asked. */
            Window window = ev.xcreatewindow.window;
            XSelectInput(dpy, window, StructureNotifyMask);
            XWindowAttributes attributes;
            if (XGetWindowAttributes(dpy, window, &attributes) &&
                attributes.map_state != IsUnmapped)
                watch_damage(&w, window);
        } else if (ev.type == MapNotify && !ev.xmap.override_redirect &&
                   is_candidate(&w, ev.xmap.window)) {
            watch_damage(&w, ev.xmap.window);
        } else if (ev.type == damage_event + XDamageNotify) {
            elapsed = now_ms() - start;
        }
    }
    long rss = rss_anon_kb(pid);
    double cpu = cpu_ms(pid);
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    if (elapsed < 0) {
        fprintf(stderr, "first_frame: no frame from %s\n", argv[1]);
        return 1;
    }
    printf("%.2f %ld %.2f\n", elapsed, rss, cpu);
    return 0;
}
