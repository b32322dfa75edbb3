# The two commands of the README, and a few more for developers.
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/wheel-7of39-9numbers.txt
FUZZ_SECONDS ?= 60

.PHONY: deps run test build test-linux test-asan test-fuzz fuzz test-windows bench screenshots clean

deps:
	@scripts/install-deps

build: deps
	cmake --preset linux >/dev/null
	cmake --build --preset linux -j $(JOBS)

run: build
	build/linux/apps/sysproof --check $(EXAMPLE)

test-linux: build
	ctest --preset linux -j $(JOBS)

test-asan: deps
	cmake --preset linux-asan >/dev/null
	cmake --build --preset linux-asan -j $(JOBS)
	ctest --preset linux-asan -j $(JOBS)

# The reader's fuzz target, built with clang and libFuzzer apart from the presets.
# `make fuzz FUZZ_SECONDS=1800` for a long run; crash inputs stay in build/fuzz-crashes.
fuzz: deps
	scripts/run-fuzz $(FUZZ_SECONDS)

test-fuzz: deps
	scripts/run-fuzz 60

# The Windows programs, cross-compiled with mingw-w64; their tests run under Wine (with
# Xvfb for the windows). The Linux build is the reference the Wine runs are compared
# with. Debian's wine64 runs no 32-bit program: the x86 preset is built, and tested
# only where a 32-bit Wine is installed.
test-windows: build
	cmake --preset windows-x64 >/dev/null
	cmake --build --preset windows-x64 -j $(JOBS)
	cmake --preset windows-x86 >/dev/null
	cmake --build --preset windows-x86 -j $(JOBS)
	ctest --preset windows-x64
	@if [ -x /usr/lib/wine/wine ] || command -v wine32 >/dev/null 2>&1; then \
	  ctest --preset windows-x86; \
	else \
	  echo "test-windows: no 32-bit Wine here; windows-x86 is built but not run"; \
	fi

test: test-linux test-asan test-fuzz test-windows

bench: build
	scripts/run-bench

# Screenshots of every window face into docs/, each back end with its own script.
screenshots: deps
	@for script in scripts/screenshots-*; do [ -x "$$script" ] && "$$script" || exit 1; done

clean:
	rm -rf build
