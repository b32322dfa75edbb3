# The two commands of the README, and a few more for developers.
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/wheel-7of39-9numbers.txt
FUZZ_SECONDS ?= 60

.PHONY: deps deps-build programs run test build test-linux test-asan test-fuzz fuzz \
        windows test-windows package test-packages bench golden screenshots clean

# What the programs need to be built and run, and what every suite needs besides.
deps-build:
	@scripts/install-deps build

deps:
	@scripts/install-deps tests

# The two programs alone, without tests: what a user runs and the Linux package holds.
programs: deps-build
	cmake --preset linux-release >/dev/null
	cmake --build --preset linux-release -j $(JOBS)

run: programs
	build/linux-release/apps/sysproof --check $(EXAMPLE)

# The Linux build with its tests and benchmarks; the Wine runs are compared with it.
build: deps
	cmake --preset linux >/dev/null
	cmake --build --preset linux -j $(JOBS)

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

# The Windows programs of both architectures, cross-compiled with mingw-w64, with their
# tests. The tests run under Wine (with Xvfb for the windows), the 32-bit ones under the
# 32-bit Wine; the Linux build is the reference the Wine runs are compared with.
windows: deps
	cmake --preset windows-x64 >/dev/null
	cmake --build --preset windows-x64 -j $(JOBS)
	cmake --preset windows-x86 >/dev/null
	cmake --build --preset windows-x86 -j $(JOBS)

test-windows: build windows
	ctest --preset windows-x64
	ctest --preset windows-x86

# The Debian package of the Linux programs and, per Windows architecture, a .zip and an
# installer (NSIS), stripped, into build/packages.
package: programs windows
	cpack --preset linux-release
	cpack --preset windows-x64
	cpack --preset windows-x86
	cmake --build --preset windows-x64 --target installer
	cmake --build --preset windows-x86 --target installer

test-packages: build package
	tests/packaging/check-packages build/packages
	tests/packaging/check-installer build/packages

test: test-linux test-asan test-fuzz test-windows test-packages

bench: build
	scripts/run-bench

# Rewrites tests/golden/ (every output of both programs on every example) from this build,
# after a change meant to alter an output; `git diff tests/golden` then shows what changed.
golden: build
	@for program in build/linux/apps/*; do \
	  if [ -f "$$program" ] && [ -x "$$program" ]; then \
	    tests/golden/check-golden --update "$$program" examples/*.txt || exit 1; \
	  fi; \
	done

# Screenshots of every window face into docs/, each back end with its own script.
screenshots: deps
	@for script in scripts/screenshots-*; do [ -x "$$script" ] && "$$script" || exit 1; done

clean:
	rm -rf build
