# The two commands: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# `make install PREFIX=... DESTDIR=...`
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps configure build run test bench sanitize sanitize-address sanitize-thread fuzz \
	format-check clean install uninstall package fresh-debian-check web web-serve test-web system-font

all: build

# What each command needs, and no more: a player's `make run` gets no test tools.
deps:
	@scripts/install-deps test

configure: deps
	@cmake -S . -B $(BUILD) -DVELMORA_TESTS=ON -DVELMORA_BENCH=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Installs the packages of the set $(1), then configures $(BUILD): a build folder made
# here has no tests or benchmarks (and needs none of their packages); one that
# `make test` made keeps them.
define configure_for
	@scripts/install-deps $(1)
	@if [ -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null; \
	else cmake -S . -B $(BUILD) -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF $(CMAKE_FLAGS) >/dev/null; fi
endef

# Only the game and what it reads: the tests and benchmarks wait for `make test`.
run:
	$(call configure_for,run)
	@cmake --build $(BUILD) -j $(JOBS) --target velmora
	./$(BUILD)/velmora

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@scripts/run-fuzzers

bench: build
	@scripts/run-benchmarks $(BUILD)

# Every test again under the address and undefined-behaviour sanitizers
# (all but no-sanitize: the install and desktop checks, which run no game code
# of their own), then the tests labelled "threads" under the thread sanitizer:
# it finds data races, and only programs that start threads can have one.
# -O1 is what the sanitizers recommend: the same findings, several times
# faster than -O0 (the test programs' own code stays -O0: it runs little and
# compiles twice as fast); -g1 gives the reports their functions and lines
# and compiles faster than -g. Only the test programs are built, and res/ is the
# normal build's (the generator makes the same bytes however it is compiled).
SANITIZE_FLAGS = -DVELMORA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
	"-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" \
	-DVELMORA_RES_FROM=$(abspath $(BUILD))/res
sanitize: sanitize-address sanitize-thread

sanitize-address: build
	@cmake -S . -B build-asan -DVELMORA_SANITIZE=address,undefined $(SANITIZE_FLAGS) >/dev/null
	@cmake --build build-asan -j $(JOBS) --target velmora_tests velmora_assets
	@ctest --test-dir build-asan --output-on-failure -j $(JOBS) -LE no-sanitize

sanitize-thread: build
	@cmake -S . -B build-tsan -DVELMORA_SANITIZE=thread $(SANITIZE_FLAGS) >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target velmora_thread_tests velmora_assets
	@ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -L threads -LE no-sanitize


# The game, its data and its desktop files under $(DESTDIR)$(PREFIX); `make uninstall`
# removes what the last installs there put in place, the folders they made included
# ($(BUILD)/install-record.txt).
install:
	$(call configure_for,install)
	@cmake --build $(BUILD) -j $(JOBS) --target velmora_installable
	@scripts/install-tree install $(BUILD) "$(PREFIX)" "$(DESTDIR)"

uninstall:
	@scripts/install-tree uninstall $(BUILD)

# A Debian package, $(BUILD)/velmora_<version>_<arch>.deb; its files are dated by the
# changelog's newest entry (SOURCE_DATE_EPOCH), so the same sources make the same package.
package:
	$(call configure_for,package)
	@cmake --build $(BUILD) -j $(JOBS) --target velmora_installable
	@cd $(BUILD) && SOURCE_DATE_EPOCH=$${SOURCE_DATE_EPOCH:-$$(dpkg-parsechangelog \
	  -l $(CURDIR)/data/changelog -STimestamp)} cpack -G DEB

# `make test` as a newcomer meets it: a minimal Debian 12 made with debootstrap from this
# machine's apt sources, this checkout's committed HEAD cloned into it, `make run` and
# `make test` there as root and as a user with sudo. Slow (about 11 minutes); not part of CI.
fresh-debian-check:
	@scripts/fresh-debian-check

# The whole game for the browser, in $(WEB_BUILD)/site/ (the libraries it needs are built
# once into $(WEB_BUILD)/deps/); `make web-serve` serves it on 127.0.0.1 with the headers
# its threads need; `make test-web` plays it in headless Chromium.
WEB_BUILD ?= build-web
WEB_PORT ?= 8028
web:
	@scripts/install-deps web
	@scripts/install-deps run
	@JOBS=$(JOBS) scripts/web/build $(BUILD) $(WEB_BUILD)

web-serve: web
	@scripts/web/serve $(WEB_BUILD)/site $(WEB_PORT)

test-web:
	@scripts/install-deps web-test
	@scripts/install-deps test
	@JOBS=$(JOBS) scripts/web/build $(BUILD) $(WEB_BUILD)
	@tests/web/run $(BUILD) $(WEB_BUILD)

# The system font's drawings at 2x-4x, drawn again from its 1x design in
# src/framework/core/system_font.cpp (test_text fails while they are stale).
system-font: configure
	@cmake --build $(BUILD) -j $(JOBS) --target velmora_assetgen
	@./$(BUILD)/tools/assetgen/velmora_assetgen system-font src/framework/core $(BUILD)/system-font.png

# Every C++ file as .clang-format says.
format-check: deps
	@scripts/check-format

fuzz: deps
	@FUZZ_SECONDS=$${FUZZ_SECONDS:-300} scripts/run-fuzzers

clean:
	rm -rf $(BUILD) build-asan build-tsan build-fuzz $(WEB_BUILD)
