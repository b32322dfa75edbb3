#pragma once

// Root reads any file whatever its mode: the kernel lets two capabilities,
// CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH, past every permission check. A test of a file
// its reader may not read holds them back, so that the file's mode decides even when the
// suite runs as root, wherever the tree lies (a user "nobody" could not even reach a
// build under a private home folder).
//
// Capabilities belong to a thread: what is dropped here holds for the calling thread and
// for what it starts afterwards.

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace sysproof::testing {

namespace file_access_detail {

constexpr unsigned overrideBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

inline bool read(Capabilities& caps) {
    return ::syscall(SYS_capget, &caps.header, caps.data) == 0;
}

inline bool write(Capabilities& caps) {
    return ::syscall(SYS_capset, &caps.header, caps.data) == 0;
}

}  // namespace file_access_detail

// Drops both from the effective set of the calling thread while it lives, and gives them
// back after; the permitted set keeps them. Lowering the effective set is always allowed.
class WithoutFileAccessOverride {
  public:
    WithoutFileAccessOverride() {
        if (!file_access_detail::read(saved_)) {
            problem_ = std::string("capget: ") + std::strerror(errno);
            return;
        }
        file_access_detail::Capabilities lowered = saved_;
        lowered.data[0].effective &= ~file_access_detail::overrideBits;  // capabilities 0 to 31
        if (!file_access_detail::write(lowered)) {
            problem_ = std::string("capset: ") + std::strerror(errno);
            return;
        }
        dropped_ = true;
    }
    ~WithoutFileAccessOverride() {
        if (dropped_) {
            file_access_detail::write(saved_);
        }
    }
    WithoutFileAccessOverride(const WithoutFileAccessOverride&) = delete;
    WithoutFileAccessOverride& operator=(const WithoutFileAccessOverride&) = delete;

    bool dropped() const { return dropped_; }
    const std::string& problem() const { return problem_; }

  private:
    file_access_detail::Capabilities saved_;
    bool dropped_ = false;
    std::string problem_;
};

// For a child about to become another program: drops both for good, from the bounding
// set too, since a program started as root would otherwise get every capability back.
// Async-signal-safe; false with errno set when the system refuses.
inline bool dropFileAccessOverrideForGood() {
    if (::geteuid() == 0 && (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
                             ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0)) {
        return false;
    }
    file_access_detail::Capabilities caps;
    if (!file_access_detail::read(caps)) {
        return false;
    }
    // Both bits lie in the first word, which holds capabilities 0 to 31.
    caps.data[0].effective &= ~file_access_detail::overrideBits;
    caps.data[0].permitted &= ~file_access_detail::overrideBits;
    caps.data[0].inheritable &= ~file_access_detail::overrideBits;
    return file_access_detail::write(caps);
}

}  // namespace sysproof::testing
