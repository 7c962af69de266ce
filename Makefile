# make play: install what is missing, build (assets included) and start the game.
# make test: the same set-up, then the whole test suite.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build play test bench contact-sheets asan clean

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
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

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

clean:
	rm -rf $(BUILD) $(BUILD)-asan
