# The two commands: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# `make install PREFIX=... DESTDIR=...`
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps configure build run test bench sanitize fuzz format-check clean install package

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game and what it reads: the tests and benchmarks wait for `make test`.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target velmora
	./$(BUILD)/velmora

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@scripts/run-fuzzers

bench: build
	@scripts/run-benchmarks $(BUILD)

# Every test again under the address and undefined-behaviour sanitizers, then
# under the thread sanitizer.
sanitize: deps
	@cmake -S . -B build-asan -DVELMORA_SANITIZE=address,undefined -DVELMORA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@ctest --test-dir build-asan --output-on-failure -j $(JOBS) -LE no-sanitize
	@cmake -S . -B build-tsan -DVELMORA_SANITIZE=thread -DVELMORA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build build-tsan -j $(JOBS)
	@ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -LE no-sanitize

# The game, its data and its desktop files under $(DESTDIR)$(PREFIX).
install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target velmora_installable
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package, $(BUILD)/velmora_<version>_<arch>.deb.
package: configure
	@cmake --build $(BUILD) -j $(JOBS) --target velmora_installable
	@cd $(BUILD) && cpack -G DEB

# Every C++ file as .clang-format says.
format-check: deps
	@scripts/check-format

fuzz: deps
	@FUZZ_SECONDS=$${FUZZ_SECONDS:-300} scripts/run-fuzzers

clean:
	rm -rf $(BUILD) build-asan build-tsan build-fuzz
