/*
 * Checks that the 2D proxy functions are bound as a set: a module with all seven gives usable
 * pointers, while a module that lacks some, or a null handle, makes the binding answer 0.
 */
#include "Proxy2DBinding.h"

#include "HostModuleBinding.h"

#include <gtest/gtest.h>

#include <QFile>

#include <dlfcn.h>

namespace dmconn {
namespace {

void* Open(const char* name)
{
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call, and RTLD_LOCAL
    // keeps the exports of the two modules apart while both are open.
    return dlopen(QFile::encodeName(HostModulePath(QString::fromLatin1(name))).constData(), RTLD_NOW | RTLD_LOCAL);
}

TEST(Proxy2DBinding, AllSevenFunctionsOrNone)
{
    void* complete = Open("Proxy2DComplete.dll");
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(BindProxy2D(complete), 1);
    EXPECT_NE(Proxy2DFunction("Free2DPols"), nullptr);
    EXPECT_EQ(reinterpret_cast<int (*)()>(Proxy2DFunction("Get2DBlobVersion"))(), 1);

    void* partial = Open("DmBindTest.dll");
    ASSERT_NE(partial, nullptr);
    // The complete module is still open, so the null lookup after this shows that the failed
    // binding dropped the functions bound before.
    EXPECT_EQ(BindProxy2D(partial), 0);
    EXPECT_EQ(Proxy2DFunction("Convert2DBlobToPolsEx"), nullptr);
    EXPECT_EQ(BindProxy2D(nullptr), 0);
    dlclose(partial);
    dlclose(complete);
}

} // namespace
} // namespace dmconn
