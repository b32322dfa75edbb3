# The two commands of the README, and a few more for developers.
#
# Every build step and suite runs through scripts/run-suite: its output goes to
# build/test-logs/NAME.log and one line says how it ended; a failure shows its tail.
# `make test VERBOSE=1` shows every line as well.
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/wheel-7of39-9numbers.txt
FUZZ_SECONDS ?= 60

STEP = scripts/run-suite step
SUITE = scripts/run-suite suite

# The suites of `make test`, in their order, each a target that runs one or more
# `$(SUITE) NAME ...`; SUITE_NAMES are those names, which the summary expects to see.
# A new suite is a target below and an entry in both lists.
SUITE_TARGETS = test-linux test-asan test-fuzz test-windows test-web test-games test-packages
SUITE_NAMES = linux asan fuzz windows-x64 windows-x86 web games packages installers

.PHONY: deps deps-build programs run test build test-linux test-asan test-fuzz fuzz \
        windows test-windows web test-web test-games package test-packages bench golden \
        screenshots clean

# What the programs need to be built and run, and what every suite needs besides.
deps-build:
	@scripts/install-deps build

deps:
	@scripts/install-deps tests

# The two programs alone, without tests: what a user runs and the Linux package holds.
programs: deps-build
	@$(STEP) build-linux-release sh -c \
	  'cmake --preset linux-release && cmake --build --preset linux-release -j $(JOBS)'

run: programs
	build/linux-release/apps/sysproof --check $(EXAMPLE)

# The Linux build with its tests and benchmarks; the Wine runs are compared with it.
build: deps
	@$(STEP) build-linux sh -c 'cmake --preset linux && cmake --build --preset linux -j $(JOBS)'

test-linux: build
	@$(SUITE) linux ctest --preset linux -j $(JOBS)

test-asan: deps
	@$(STEP) build-linux-asan sh -c \
	  'cmake --preset linux-asan && cmake --build --preset linux-asan -j $(JOBS)'
	@$(SUITE) asan ctest --preset linux-asan -j $(JOBS)

# The reader's fuzz target, built with clang and libFuzzer apart from the presets.
# `make fuzz FUZZ_SECONDS=1800` for a long run; crash inputs stay in build/fuzz-crashes.
fuzz: deps
	scripts/run-fuzz $(FUZZ_SECONDS)

# A minute of fuzzing, as two fuzzers side by side for 30 s each: one alone would leave
# the second core of a two-core machine idle.
test-fuzz: deps
	@$(SUITE) fuzz env FUZZ_JOBS=2 scripts/run-fuzz 30

# The Windows programs of both architectures, cross-compiled with mingw-w64, with their
# tests. The tests run under Wine (with Xvfb for the windows), the 32-bit ones under the
# 32-bit Wine; the Linux build is the reference the Wine runs are compared with. The
# presets run them side by side, each in a Wine prefix of its own.
windows: deps
	@$(STEP) build-windows-x64 sh -c \
	  'cmake --preset windows-x64 && cmake --build --preset windows-x64 -j $(JOBS)'
	@$(STEP) build-windows-x86 sh -c \
	  'cmake --preset windows-x86 && cmake --build --preset windows-x86 -j $(JOBS)'

test-windows: build windows
	@$(SUITE) windows-x64 ctest --preset windows-x64
	@$(SUITE) windows-x86 ctest --preset windows-x86

# The page, build/web/sysproof.html: the reader, the engines and the page renderer
# compiled to WebAssembly by Debian's emscripten, in one file that opens from disk.
web: deps
	@$(STEP) build-web sh -c 'cmake --preset web && cmake --build --preset web -j $(JOBS)'

# The page in a real Chromium, its answers held to the Linux programs' own; then its
# self-test in Firefox ESR and Chromium.
test-web: build web
	@$(SUITE) web sh -c 'tests/web/check-page build/web/sysproof.html build/linux/apps \
	  examples build/web-test; page=$$?; \
	  tests/web/check-selftest build/web/sysproof.html build/web-selftest && exit $$page'

# The programs built from a list of one game and from one of three (build/games-*), their
# answers held to sysproof-any's, the packages' texts and the installer's games looked at.
test-games: build
	@$(SUITE) games env JOBS=$(JOBS) scripts/check-game-lists build/linux/apps

# The Debian package of the Linux programs and, per Windows architecture, a .zip and an
# installer (NSIS), stripped, into build/packages; each holds the page, which is built
# first so that the Windows builds configured after it know it.
package: web programs windows
	@$(STEP) package sh -c 'cpack --preset linux-release && cpack --preset windows-x64 && \
	  cpack --preset windows-x86'
	@$(STEP) installers sh -c 'cmake --build --preset windows-x64 --target installer && \
	  cmake --build --preset windows-x86 --target installer'

test-packages: build package
	@$(SUITE) packages tests/packaging/check-packages build/packages
	@$(SUITE) installers tests/packaging/check-installer build/packages

# Every suite, one line each as it ends, then the table of them all; the last line is
# "N passed, N failed" over all suites. A failed suite does not stop the ones after it.
# Last of all, the suites must have left nothing new in the home folder or /tmp.
test: deps
	@scripts/run-suite begin $(SUITE_NAMES) traces
	@scripts/check-traces start
	@SYSPROOF_SUITES_KEEP_GOING=1 $(MAKE) --no-print-directory -k $(SUITE_TARGETS) || true
	@SYSPROOF_SUITES_KEEP_GOING=1 $(SUITE) traces scripts/check-traces check
	@scripts/run-suite summary

bench: build web
	scripts/run-bench

# Rewrites tests/golden/ (every output of both programs on every example) from this build,
# after a change meant to alter an output; `git diff tests/golden` then shows what changed.
# Only the programs of games.ini: the golden tests hold no other (sysproof-any is held to
# them by its own test).
golden: build
	@for program in $$(scripts/games.py program); do \
	  tests/golden/check-golden --update "build/linux/apps/$$program" examples/*.txt || exit 1; \
	done

# Screenshots of every window face into docs/, each back end with its own script.
screenshots: deps
	@for script in scripts/screenshots-*; do [ -x "$$script" ] && "$$script" || exit 1; done

clean:
	rm -rf build
