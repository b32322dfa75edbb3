# The two commands of the README, and a few more for developers.
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/wheel-7of39-9numbers.txt
FUZZ_SECONDS ?= 60

.PHONY: deps run test build test-linux test-asan test-fuzz fuzz bench screenshots clean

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

test: test-linux test-asan test-fuzz

bench: build
	scripts/run-bench

# Screenshots of every window face into docs/, each back end with its own script.
screenshots: deps
	@for script in scripts/screenshots-*; do [ -x "$$script" ] && "$$script" || exit 1; done

clean:
	rm -rf build
