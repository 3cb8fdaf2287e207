# Front door: `make` builds, `make test` builds and runs every suite, `make example` compiles
# and runs the first example program.
.PHONY: all build debug asan fuzz test test-default test-asan test-fuzz example bench install clean

all: build

build:
	@cmake --preset default >/dev/null
	@cmake --build --preset default

asan:
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

fuzz:
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz --target fuzzers

test: test-default test-asan test-fuzz

test-default: build
	@ctest --preset default -j$$(nproc)

test-asan: asan
	@ctest --preset asan -j$$(nproc)

# Each fuzz target runs for a short bounded time: long enough to find the shallow faults of a
# change, short enough for every test run.
FUZZ_SECONDS ?= 15
test-fuzz: fuzz
	@scripts/run-fuzzers build-fuzz/bin $(FUZZ_SECONDS)

example: build
	@scripts/run-example

bench: build
	@bench/run.sh

PREFIX ?= /usr/local
install: build
	@cmake --install build --prefix $(PREFIX)

clean:
	rm -rf build build-debug build-asan build-fuzz
