/*
 * Keeps one status record per TLibrary and turns load requests into dlopen calls and table fixups.
 * Bind opens a module once, from the override name, the library path or the system search, then
 * runs the table row's Fixup; on a binding error it clears the entries and closes the module
 * again. Load adds a user count on top of Bind, Unload takes one off, and Release frees the
 * module. The set forms of Load walk kLibraryLoadOrder so that dependencies bind first, and each
 * failure leaves its text in lastErrMsg_.
 */
#include "media/loader/FFmpegLoader.h"

#include "media/loader/FFmpegLoaderTable.h"
#include "media/loader/FFmpegLogger.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/Text.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace tovrel {

namespace {

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string LastDlError()
{
    const char* text = ::dlerror();
    return text ? text : "unknown error";
}

// A set form called with no library is the caller's error.
void RequireLibraries(TLibraries libraries)
{
    if (libraries.Empty())
        throw EAssertionFailed("A library set needs at least one library");
}

// dlerror is cleared before dlsym and read after it, because a null address alone does not prove
// failure; any pending error throws ELibraryBindError with the symbol, the library and the
// loader's text.
void* BindSymbol(const char* message, const std::string& libName, void* handle, const char* name)
{
    ::dlerror();
    void* address = ::dlsym(handle, name);
    if (const char* error = ::dlerror())
        throw ELibraryBindError(Format(message, name, libName, error));
    return address;
}

} // namespace

TFFmpegLoader& GlobalFFmpegLoader()
{
    static TFFmpegLoader loader;
    return loader;
}

TPumpingCriticalSection& CodecOpenLock()
{
    static TPumpingCriticalSection lock;
    return lock;
}

// With no override, a row named avcodec with version 59 gives libavcodec.so.59, and the myUtil row
// gives libc.so.6.
std::string TFFmpegLoader::GetLibraryFileName(TLibrary library) const
{
    const TLibraryStatus& status = Status(library);
    if (!status.Name.empty())
        return status.Name;
    const TLibraryItem& item = LibraryItem(library);
    std::string name = Concat({"lib", item.Name, ".so"});
    if (item.Version >= 0)
        name += Concat({".", std::to_string(item.Version)});
    return name;
}

void TFFmpegLoader::SetLibraryFileName(TLibrary library, const std::string& fileName)
{
    Status(library).Name = fileName;
}

void* TFFmpegLoader::LoadLibraryFromFolder(const std::string& folder, const std::string& fileName, std::string& error)
{
    std::string path = fileName;
    if (!folder.empty()) {
        // With folder LibAV and file libavutil.so.57 the candidate is LibAV/libavutil.so.57; when
        // that is not a regular file, the bare name goes to dlopen and the system search decides.
        std::string inFolder = folder + (folder.back() == '/' ? "" : "/") + fileName;
        if (IsRegularFile(inFolder))
            path = inFolder;
    }
    ::dlerror();
    // Kept mapped after the last dlclose: the media libraries' dependencies
    // register exit handlers and keep allocations that must outlive an unload.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle)
        error = LastDlError();
    return handle;
}

void* TFFmpegLoader::BindEntry(const std::string& libName, void* handle, const char* name)
{
    return BindSymbol("Load function %s@%s error: %s", libName, handle, name);
}

void* TFFmpegLoader::BindVariable(const std::string& libName, void* handle, const char* name)
{
    return BindSymbol("Load variable %s@%s error: %s", libName, handle, name);
}

TFFmpegLoader::TFFmpegLoader()
{
    for (int i = 0; i < kLibraryCount; ++i)
        status_[i].Lib = TLibrary(i);
}

bool TFFmpegLoader::Loaded(TLibrary library) const
{
    const TLibraryStatus& status = Status(library);
    return status.Handle && status.Fixuped;
}

bool TFFmpegLoader::Loaded(TLibraries libraries) const
{
    RequireLibraries(libraries);
    for (int i = 0; i < kLibraryCount; ++i)
        if (libraries.Contains(TLibrary(i)) && !Loaded(TLibrary(i)))
            return false;
    return true;
}

bool TFFmpegLoader::Bind(TLibrary library)
{
    TLibraryStatus& status = Status(library);
    // An open module is reused, so a retry after a failed fixup only binds again. A folder in the
    // override wins; a bare name gets libraryPath_ with a trailing slash.
    if (!status.Handle) {
        std::string fileName = GetLibraryFileName(library);
        std::string folder = ExtractFilePath(fileName), file = ExtractFileName(fileName);
        if (folder.empty() && !libraryPath_.empty())
            folder = libraryPath_ + (libraryPath_.back() == '/' ? "" : "/");
        std::string error;
        status.Handle = LoadLibraryFromFolder(folder, file, error);
        if (!status.Handle) {
            lastErrMsg_ = Format("Load library %s error: %s", folder + file, error);
            return false;
        }
    }
    if (!status.Fixuped) {
        const TLibraryItem& item = LibraryItem(library);
        try {
            // A throw partway through leaves the earlier entries set, so Unfix clears the whole
            // list before Release closes the module.
            item.Fixup(GetLibraryFileName(library), status.Handle);
            status.Fixuped = true;
        } catch (const ELibraryBindError& e) {
            item.Unfix();
            lastErrMsg_ = e.what();
        }
    }
    if (!status.Fixuped) {
        Release(status);
        return false;
    }
    // This runs after every successful Bind, also for a library that was already loaded, so the
    // avutil log callback is installed again each time.
    AfterLoad(library, FInstallLogger);
    return true;
}

void TFFmpegLoader::Release(TLibraryStatus& status)
{
    if (status.Fixuped) {
        LibraryItem(status.Lib).Unfix();
        status.Fixuped = false;
    }
    if (status.Handle) {
        ::dlclose(status.Handle);
        status.Handle = nullptr;
    }
    status.Users = 0;
}

bool TFFmpegLoader::Load(TLibrary library)
{
    if (!Bind(library))
        return false;
    ++Status(library).Users;
    return true;
}

bool TFFmpegLoader::Load(TLibraries libraries)
{
    RequireLibraries(libraries);
    // Only what this call loaded is rolled back: a library another set still
    // uses stays loaded when this set fails.
    TLibraries loadedHere;
    for (TLibrary library : kLibraryLoadOrder) {
        if (!libraries.Contains(library))
            continue;
        // wasLoaded is read before Bind, so only modules opened by this call are recorded for
        // rollback.
        bool wasLoaded = Loaded(library);
        if (!Bind(library)) {
            for (TLibrary undo : kLibraryLoadOrder)
                if (loadedHere.Contains(undo))
                    Release(Status(undo));
            return false;
        }
        if (!wasLoaded)
            loadedHere = loadedHere | library;
    }
    // Users are counted only after every library has bound, so a failed set leaves no counts on
    // the libraries that stay loaded.
    for (TLibrary library : kLibraryLoadOrder)
        if (libraries.Contains(library))
            ++Status(library).Users;
    return true;
}

void TFFmpegLoader::Unload(TLibrary library)
{
    TLibraryStatus& status = Status(library);
    // A count of zero or one goes to Release, which closes the module and resets the count.
    if (status.Users > 1) {
        --status.Users;
        return;
    }
    Release(status);
}

void TFFmpegLoader::Unload(TLibraries libraries)
{
    RequireLibraries(libraries);
    for (int i = 0; i < kLibraryCount; ++i)
        if (libraries.Contains(TLibrary(i)))
            Unload(TLibrary(i));
}

bool TFFmpegLoader::LoadAVLib(TLibraries libraries, const std::string& path, std::string& lastErrMsg)
{
    // The path stays set after the call and applies to later binds of libraries with bare names.
    libraryPath_ = path;
    if (Load(libraries))
        return true;
    lastErrMsg = lastErrMsg_;
    return false;
}

} // namespace tovrel
