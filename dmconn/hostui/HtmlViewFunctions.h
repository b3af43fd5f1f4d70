#pragma once
// The HTML view functions a host module registers (IDomalHostSetup); the
// host's HTML view exports pass through to them. Library-wide.
#include <cstdint>

namespace dmconn {

using HtmlViewCreate = int32_t (*)(int32_t, int32_t, int32_t, int32_t);
using HtmlViewNavigate = void (*)(int32_t, int32_t);
using HtmlViewDestroy = void (*)(int32_t);

void RegisterHtmlViewFunctions(HtmlViewCreate create, HtmlViewNavigate navigate, HtmlViewDestroy destroy);
// 0 while no create function is registered.
int32_t CreateHtmlView(int32_t a, int32_t b, int32_t c, int32_t d);
void HtmlNavigateTo(int32_t a, int32_t b);
void HtmlDestroy(int32_t a);

} // namespace dmconn
