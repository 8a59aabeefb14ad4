/* Starts a program on the X display and reports how long it took from the
 * exec to the first frame with content in one of its top-level windows (its
 * map, then the first damage to it), and its private memory (RssAnon) then.
 * Usage: first_frame PROGRAM [ARG...]   prints "ms rss_kb"
 * Needs a display without a window manager, so that top-levels are
 * children of the root window. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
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
    Window root = DefaultRootWindow(dpy);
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
        if (ev.type == MapNotify && !ev.xmap.override_redirect) {
            XDamageCreate(dpy, ev.xmap.window, XDamageReportNonEmpty);
            XSync(dpy, False);
        } else if (ev.type == damage_event + XDamageNotify) {
            elapsed = now_ms() - start;
        }
    }
    long rss = rss_anon_kb(pid);
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    if (elapsed < 0) {
        fprintf(stderr, "first_frame: no frame from %s\n", argv[1]);
        return 1;
    }
    printf("%.2f %ld\n", elapsed, rss);
    return 0;
}
