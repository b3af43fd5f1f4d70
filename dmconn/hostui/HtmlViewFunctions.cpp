/*
 * Keeps one set of three function pointers for the whole library and forwards the view calls to
 * it; a later registration replaces all three, and a null pointer turns its call into a no-op.
 */
#include "HtmlViewFunctions.h"

namespace dmconn {

namespace {
HtmlViewCreate g_create = nullptr;
HtmlViewNavigate g_navigate = nullptr;
HtmlViewDestroy g_destroy = nullptr;
} // namespace

void RegisterHtmlViewFunctions(HtmlViewCreate create, HtmlViewNavigate navigate, HtmlViewDestroy destroy)
{
    g_create = create;
    g_navigate = navigate;
    g_destroy = destroy;
}

int32_t CreateHtmlView(int32_t a, int32_t b, int32_t c, int32_t d) { return g_create ? g_create(a, b, c, d) : 0; }

void HtmlNavigateTo(int32_t a, int32_t b)
{
    if (g_navigate)
        g_navigate(a, b);
}

void HtmlDestroy(int32_t a)
{
    if (g_destroy)
        g_destroy(a);
}

} // namespace dmconn
