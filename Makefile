# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
DEMO_RUN ?= $(BUILD)/demo-app

.PHONY: all deps configure build test test-asan run screenshots bench fuzz format clean install package

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer in its own folder.
# Any finding fails its test; leaks inside the system's libraries are listed in the suppressions.
# A malloc no machine could give returns null as it does without the sanitizer (operator new
# still ends the program there: the one test of that is left out of this build).
ASAN_BUILD ?= $(BUILD)-asan
# Real-time playback that counts the pictures shown: slowed down by the sanitizers it drops
# pictures, as it is meant to.
ASAN_SKIP = VideosShowEveryPictureInOrder
SAN_DIR = $(CURDIR)/tests/sanitizers
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVALLE_SANITIZE=ON \
	  -DTORVALLE_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
	  LSAN_OPTIONS=suppressions=$(SAN_DIR)/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 900 -E "$(ASAN_SKIP)"

run: build
	@scripts/run-demo $(BUILD) $(DEMO_RUN)

# The README's screenshots of the demo, from the real front end in a virtual X server.
screenshots: build
	@scripts/make-screenshots $(BUILD) docs/screenshots

# Installs the programs, the default application folder and the desktop entry under PREFIX.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX) --strip

# A Debian package of the same files (prefix /usr) in $(BUILD).
package: build
	@cd $(BUILD) && cpack -G DEB

bench: build
	@bench/run-all $(BUILD)

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja -DTORVALLE_FUZZ=ON -DTORVALLE_TESTS=OFF \
	  -DTORVALLE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz $(BUILD)-asan
