//# allFunctionsCalledOnLoad
// Chromium then compiles every function of this script on the thread that
// streams it in, instead of one at a time on the page's main thread as the
// program starts. The line above must come first, before any code.
