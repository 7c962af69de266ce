# make play: install what is missing, build (assets included) and start the game.
# make test: the same set-up, then the whole test suite.
# make web: the browser version in $(BUILD_WEB)/site (serve that folder; see README.md).
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

PREFIX ?= /usr/local

.PHONY: all deps configure build play test test-package bench contact-sheets asan fuzz monkey clean \
  install package web web-test

all: build

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/pimka

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE package

# The slower checks of the Debian packages (cpack, dpkg-deb, lintian): CTest label "package".
test-package: build
	ctest --test-dir $(BUILD) --output-on-failure -L package

# The program, its data, menu entry, icons and manual page under PREFIX (DESTDIR is honoured).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian packages pimka and pimka-data into $(BUILD)/packages/.
package: build
	cmake --build $(BUILD) -j $(JOBS) --target package

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target bench_all
	./$(BUILD)/bench/pimka_bench

contact-sheets: build
	cmake --build $(BUILD) -j $(JOBS) --target contact-sheets

# The suite again under AddressSanitizer and UndefinedBehaviorSanitizer, reading the
# asset tree of the normal build.
asan: build
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DPIMKA_SANITIZE=ON \
	  -DPIMKA_BUILD_ASSETS=OFF -DPIMKA_ASSET_DIR=$(abspath $(BUILD))/assets
	cmake --build $(BUILD)-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS)

# The fuzz targets under the sanitizers, FUZZ_SECONDS each (the CI runs them ten seconds):
# coverage-guided with libFuzzer when clang++ is installed (what it finds is kept in
# $(BUILD)-fuzz/tests/fuzz/corpus-<target>), else with the deterministic mutation driver.
FUZZ_SECONDS ?= 300
FUZZ_TARGETS = records level_csv word_list skeleton
fuzz: build
	@if command -v clang++ >/dev/null 2>&1; then \
	  CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DPIMKA_SANITIZE=ON -DPIMKA_BUILD_ASSETS=OFF -DPIMKA_ASSET_DIR=$(abspath $(BUILD))/assets && \
	  cmake --build $(BUILD)-fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS)) && \
	  cd $(BUILD)-fuzz/tests/fuzz && for t in $(FUZZ_TARGETS); do \
	    ASAN_OPTIONS=detect_leaks=0 ./fuzz_$$t -max_total_time=$(FUZZ_SECONDS) \
	      corpus-$$t $(abspath tests/fuzz/corpus)/$$t || exit 1; done; \
	else \
	  cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DPIMKA_SANITIZE=ON \
	    -DPIMKA_BUILD_ASSETS=OFF -DPIMKA_ASSET_DIR=$(abspath $(BUILD))/assets && \
	  cmake --build $(BUILD)-asan -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS)) && \
	  cd $(BUILD)-asan/tests/fuzz && for t in $(FUZZ_TARGETS); do \
	    ASAN_OPTIONS=detect_leaks=0 ./fuzz_$$t --seconds $(FUZZ_SECONDS) --seed $$(date +%s) \
	      $(abspath tests/fuzz/corpus)/$$t || exit 1; done; \
	fi

# The monkey: MONKEY_EVENTS random events over every registered scene, under the sanitizers.
MONKEY_EVENTS ?= 100000
monkey: build
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DPIMKA_SANITIZE=ON \
	  -DPIMKA_BUILD_ASSETS=OFF -DPIMKA_ASSET_DIR=$(abspath $(BUILD))/assets
	cmake --build $(BUILD)-asan -j $(JOBS) --target test_monkey
	ASAN_OPTIONS=detect_leaks=0 PIMKA_MONKEY_EVENTS=$(MONKEY_EVENTS) \
	  ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS) -R '^Monkey' --timeout 0

# The browser version: the libraries from Debian's sources (built once into
# PIMKA_WEB_CACHE, default ~/.cache/pimka-web), the asset tree and its group map from the
# native build, the program with emscripten, the site put together in $(BUILD_WEB)/site.
BUILD_WEB ?= build-web
WEB_JOBS ?= 4
web: build
	bash scripts/install-web-deps
	python3 web/record-groups.py --program $(BUILD)/pimka --assets $(BUILD)/assets \
	  --out $(BUILD)/web-groups.json
	NODE_PATH=/usr/share/nodejs PIMKA_WEB_JOBS=$(WEB_JOBS) bash web/build-libs.sh > $(BUILD)/web-prefix
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(BUILD_WEB) -DCMAKE_BUILD_TYPE=Release \
	  -DPIMKA_WEB_PREFIX=$$(tail -1 $(BUILD)/web-prefix) -DPIMKA_ASSET_DIR=$(abspath $(BUILD))/assets \
	  -DPIMKA_WEB_GROUPS=$(abspath $(BUILD))/web-groups.json -DPIMKA_ICON_DIR=$(abspath $(BUILD))/icons
	NODE_PATH=/usr/share/nodejs cmake --build $(BUILD_WEB) -j $(WEB_JOBS)
	@echo "web: the site is in $(BUILD_WEB)/site; serve it with"
	@echo "  python3 -m http.server 8000 --bind 127.0.0.1 --directory $(BUILD_WEB)/site"

# The browser tests: the site served on 127.0.0.1 and driven in headless Chromium.
web-test: web
	node web/test/web_test.js $(BUILD_WEB)/site $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz $(BUILD_WEB)
