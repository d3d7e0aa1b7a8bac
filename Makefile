# The two commands of the README: `make demo` and `make test`.
PRESET ?= release
JOBS   ?= $(shell nproc)
BUILD  := build/$(PRESET)

.PHONY: deps configure build demo test test-asan test-tsan bench fuzz format-check install clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	$(BUILD)/examples/havrel-example

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

test-asan:
	$(MAKE) test PRESET=asan

# The tests that start threads, under ThreadSanitizer (what CI runs).
test-tsan:
	$(MAKE) build PRESET=tsan
	TSAN_OPTIONS="suppressions=$(CURDIR)/scripts/tsan.supp" setarch $$(uname -m) -R ctest --test-dir build/tsan -L threads -j $(JOBS) --output-on-failure

format-check:
	@bash scripts/check-format.sh

bench:
	$(MAKE) build PRESET=release
	@for b in $(BUILD)/bench/*_bench; do $$b --benchmark_min_time=0.05; done

fuzz:
	$(MAKE) build PRESET=fuzz

install: build
	cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

clean:
	rm -rf build
