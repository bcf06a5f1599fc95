// Numbers in files (Cal3D's XML, the figures' configuration) are written with a dot whatever the
// user's language. While a ScopedCNumericLocale lives, the calling thread reads and writes numbers
// in the "C" locale (atof, strtod, printf); the process-wide locale is not touched.
#pragma once

class ScopedCNumericLocale
{
public:
    ScopedCNumericLocale();
    ~ScopedCNumericLocale();
    ScopedCNumericLocale(const ScopedCNumericLocale&) = delete;
    ScopedCNumericLocale& operator=(const ScopedCNumericLocale&) = delete;

private:
    void* _previous = nullptr;
    void* _numeric = nullptr;
};
