#pragma once

#include <functional>

// The application's quiet-loading flag set while the object lives (loading
// then shows none of its notice boxes and only collects them in the
// document's messages), and put back as it was on every way out.
class QuietLoading
{
public:
    // setQuiet sets the flag and answers what it was; empty: nothing to set.
    explicit QuietLoading(std::function<bool(bool quiet)> setQuiet);
    ~QuietLoading();
    QuietLoading(const QuietLoading&) = delete;
    QuietLoading& operator=(const QuietLoading&) = delete;

private:
    std::function<bool(bool quiet)> m_setQuiet;
    bool m_before = false;
};
