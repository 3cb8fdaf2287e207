# Front door: `make` builds, `make test` builds and runs every suite, `make example` compiles
# and runs the first example program.
.PHONY: all build debug asan fuzz test test-default test-asan test-fuzz example bench install clean

# Outside a terminal (CI, a log) the build prints only what the compiler says, not a line per
# step; in a terminal ninja's one progress line stays.
QUIET = $$([ -t 1 ] || echo -- --quiet)

all: build

build:
	@cmake --preset default >/dev/null
	@cmake --build --preset default $(QUIET)

asan:
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan $(QUIET)

fuzz:
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz --target fuzzers $(QUIET)

test: test-default test-asan test-fuzz

# Each suite prints its failures in full, a summary, and why each skipped test was skipped.
test-default: build
	@scripts/run-tests build

test-asan: asan
	@scripts/run-tests build-asan

# Each fuzz target runs for a short bounded time: long enough to find the shallow faults of a
# change, short enough for every test run.
FUZZ_SECONDS ?= 15
test-fuzz: fuzz
	@scripts/run-fuzzers build-fuzz/bin $(FUZZ_SECONDS)

# Only what the example needs: the compiler, the DOS runtime and the stub.
example:
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target qvr qvdos stub_file $(QUIET)
	@scripts/run-example

bench: build
	@bench/run.sh

PREFIX ?= /usr/local
install: build
	@cmake --install build --prefix $(PREFIX)

clean:
	rm -rf build build-debug build-asan build-fuzz
