/*
 * Reads, replaces, moves and cleans up files through POSIX calls and std::filesystem, reporting
 * failure by a false result and an optional message instead of exceptions. WriteAtomic fills a
 * marked temporary file and renames it over the target; RemoveStaleTemporaries later recognises
 * leftovers by that same mark through IsAtomicTemporary. KeepAside tries numbered names with a
 * rename that refuses to replace, and relies on errno to tell a taken name from a real failure.
 * Methods that rename also sync the target's directory.
 */
#include "engine/platform/Files.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Between the target's name and mkstemp's six characters; what start-up cleaning looks for.
const std::string temporaryMark = ".tmp-";
// Bounds KeepAside's search: the last name tried ends in "-1000", after which it gives up with an
// error.
constexpr int keepAsideAttempts = 1000;

// Renames unless to exists; false with errno EEXIST when it does.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel checks and renames in one step, so no file can appear under the new name in
    // between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL and ENOSYS mean that the file system or kernel lacks the flag; other errors, EEXIST
    // among them, go to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the flag: a hard link refuses an existing name just as well.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    // These two codes mean hard links are not to be had here. A taken name gives EEXIST and
    // returns at this point.
    if (errno != EPERM && errno != ENOTSUP) return false;
    // Neither: look first (a narrow race, but only our own process keeps files aside).
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as a
    // taken name.
    if (fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// The code is passed in rather than read here, because clean-up calls made before this one may
// change errno. The result is false so that callers can return it directly.
bool Fail(std::string* error, const std::string& what, const std::string& path, int code) {
    if (error) *error = what + " " + path + ": " + std::strerror(code);
    return false;
}

bool FailText(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

void AppendUtf8(std::string& out, char32_t cp) { utf8::Append(out, cp); }

// Unpaired surrogates become U+FFFD, as a text reader would show them.
std::string Utf16ToUtf8(const std::string& bytes, size_t start, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    // Joins the bytes at i and i + 1, so the caller has to make sure that both exist.
    auto unit = [&](size_t i) -> char16_t {
        unsigned char a = static_cast<unsigned char>(bytes[i]);
        unsigned char b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    // An odd byte at the end is dropped, since it makes no whole unit.
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        char16_t u = unit(i);
        // A high surrogate needs a whole second unit after it, whose last byte is at i + 3.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            char16_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half gives ten bits: D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600. The extra step of two below skips the low half.
                AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? char32_t(0xFFFD) : char32_t(u));
    }
    return out;
}

// write may take only part of the text, so the loop goes on from where it stopped. On failure
// errno still holds the reason, which WriteAtomic's abandon reads.
bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; some file systems cannot sync a directory, which is no error.
void SyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::CreateDirectories(const std::string& path, std::string* error) {
    // An empty path stands for the current directory, as parent_path gives for a bare file name.
    if (path.empty() || DirectoryExists(path)) return true;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec || !DirectoryExists(path))
        return FailText(error, "Cannot create the directory " + path + ": " +
                                   (ec ? ec.message() : std::string("a file is in the way")));
    return true;
}

// text is assigned only after the whole file has been read, so a failure leaves the caller's
// string as it was.
bool Files::ReadText(const std::string& path, std::string& text, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(error, "Cannot open", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close may overwrite errno.
        int code = errno;
        ::close(fd);
        return Fail(error, "Cannot read", path, code);
    }
    if (st.st_size > static_cast<off_t>(maxTextBytes)) {
        ::close(fd);
        return FailText(error, "Cannot read " + path + ": the file is too large (" +
                                   std::to_string(st.st_size) + " bytes)");
    }
    std::string bytes;
    std::vector<char> buffer(64 * 1024);
    while (true) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            int code = errno;
            ::close(fd);
            return Fail(error, "Cannot read", path, code);
        }
        if (n == 0) break;
        bytes.append(buffer.data(), static_cast<size_t>(n));
        // Checked again while reading, since the file may have grown after fstat or may report a
        // size smaller than its content.
        if (bytes.size() > maxTextBytes) {
            ::close(fd);
            return FailText(error, "Cannot read " + path + ": the file is too large");
        }
    }
    ::close(fd);

    // The size test comes first, so a file shorter than the mark is not read past its end. The
    // cast matters because a plain char may be signed and would then not equal 0xEF or 0xFF.
    auto starts = [&](std::initializer_list<unsigned char> bom) {
        if (bytes.size() < bom.size()) return false;
        size_t i = 0;
        for (unsigned char b : bom)
            if (static_cast<unsigned char>(bytes[i++]) != b) return false;
        return true;
    };
    if (starts({0xEF, 0xBB, 0xBF}))
        text = bytes.substr(3);
    else if (starts({0xFF, 0xFE}))
        text = Utf16ToUtf8(bytes, 2, false);
    else if (starts({0xFE, 0xFF}))
        text = Utf16ToUtf8(bytes, 2, true);
    else
        text = std::move(bytes);
    return true;
}

bool Files::WriteAtomic(const std::string& path, std::string_view text, std::string* error) {
    fs::path target(path);
    std::string dir = target.parent_path().string();
    if (!dir.empty() && !CreateDirectories(dir, error)) return false;

    // A unique temporary name: two writers of the same file never share a half-written temporary.
    std::string tmpl =
        (dir.empty() ? std::string(".") : dir) + "/." + target.filename().string() + temporaryMark + "XXXXXX";
    // mkostemp writes the chosen characters over the six X's, so it needs a writable buffer with a
    // closing zero.
    std::vector<char> tmpName(tmpl.begin(), tmpl.end());
    tmpName.push_back('\0');
    int fd = ::mkostemp(tmpName.data(), O_CLOEXEC);
    if (fd < 0) return Fail(error, "Cannot create a temporary file for", path, errno);
    std::string tmp(tmpName.data());

    // Takes errno before close and unlink can change it. fd is captured by reference, so after the
    // close below it is seen as -1 and not closed twice.
    auto abandon = [&](const char* what) {
        int code = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(error, what, path, code);
    };
    if (!WriteAll(fd, text)) return abandon("Cannot write");
    // The content has to reach the disk before the rename; otherwise a power loss could leave the
    // new name on an incomplete file.
    if (::fsync(fd) != 0) return abandon("Cannot flush");
    int closed = ::close(fd);
    // The descriptor is given up even when close reports an error; closing the number again could
    // hit a file opened elsewhere since.
    fd = -1;
    if (closed != 0) return abandon("Cannot write");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon("Cannot replace");
    SyncDirectory(dir.empty() ? std::string(".") : dir);
    return true;
}

bool Files::Rename(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) return Fail(error, "Cannot rename", from, errno);
    SyncDirectory(fs::path(to).parent_path().empty() ? std::string(".")
                                                     : fs::path(to).parent_path().string());
    return true;
}

bool Files::Remove(const std::string& path, std::string* error) {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail(error, "Cannot remove", path, errno);
    return true;
}

bool Files::KeepAside(const std::string& path, const std::string& tag, std::string* keptAs,
                      std::string* error) {
    for (int n = 1; n <= keepAsideAttempts; ++n) {
        // Appended piece by piece: "-" + std::to_string(n) trips GCC 12's false -Wrestrict in Release.
        std::string to = path + "." + tag;
        if (n > 1) {
            to += '-';
            to += std::to_string(n);
        }
        if (RenameNoReplace(path, to)) {
            SyncDirectory(fs::path(to).parent_path().empty() ? std::string(".")
                                                             : fs::path(to).parent_path().string());
            if (keptAs) *keptAs = to;
            return true;
        }
        // Only a taken name leads to the next number; another failure would repeat for each name.
        if (errno != EEXIST) return Fail(error, "Cannot keep aside", path, errno);
    }
    return FailText(error, "Cannot keep aside " + path + ": " + std::to_string(keepAsideAttempts) +
                               " copies are kept already");
}

bool Files::IsAtomicTemporary(const std::string& fileName) {
    // "." + a target name of at least one character + mark + six of mkstemp's letters and digits.
    const size_t fixed = 1 + temporaryMark.size() + 6;
    // Besides asking for a target name, the length test keeps the subtraction below from wrapping
    // around.
    if (fileName.size() < fixed + 1 || fileName[0] != '.') return false;
    // For ".save.json.tmp-a1B2c3", 21 characters long, the mark is expected at 21 - 6 - 5 = 10.
    const size_t mark = fileName.size() - 6 - temporaryMark.size();
    if (fileName.compare(mark, temporaryMark.size(), temporaryMark) != 0) return false;
    for (size_t i = fileName.size() - 6; i < fileName.size(); ++i) {
        const char c = fileName[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

int Files::RemoveStaleTemporaries(const std::string& dir, double minAgeSeconds) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return 0;
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& entry = *it;
        // Links are never followed: only files our writer made are removed.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        if (!IsAtomicTemporary(entry.path().filename().string())) continue;
        auto written = entry.last_write_time(ec);
        if (ec) continue;
        // A file dated in the future has a negative age and is kept when minAgeSeconds is zero or
        // more.
        if (std::chrono::duration<double>(now - written).count() < minAgeSeconds) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

} // namespace engine
