// Takes from the calling thread, for its lifetime, the capabilities with which root reads and
// writes past file and folder permissions, so that a test of a folder that cannot be written
// means the same for root (as CI runs) and for any other user.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace brimvale::testing {

class WithoutPermissionOverride {
  public:
    WithoutPermissionOverride() {
        header.version = _LINUX_CAPABILITY_VERSION_3;
        header.pid = 0;
        if (syscall(SYS_capget, &header, saved) != 0) {
            ADD_FAILURE() << "capget failed";
            return;
        }
        __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
        // All three capabilities are below 32, so they live in the first word.
        reduced[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        // Lowering the effective set needs no privilege; the permitted set stays, so the
        // destructor can raise it again.
        lowered = syscall(SYS_capset, &header, reduced) == 0;
        EXPECT_TRUE(lowered) << "capset failed";
    }
    ~WithoutPermissionOverride() {
        if (lowered) syscall(SYS_capset, &header, saved);
    }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

  private:
    __user_cap_header_struct header{};
    __user_cap_data_struct saved[2]{};
    bool lowered = false;
};

} // namespace brimvale::testing
