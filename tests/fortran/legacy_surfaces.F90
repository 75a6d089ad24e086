! A user program of the legacy surface routines: a cylinder made by zy5300
! and read back by zy5301, zy5309 and zy5453, every argument by address.
! Built twice, as legacy_strings.F90 is: against the earliest level with
! the compiler's trailing underscore, and against the current level with
! -fno-underscoring.  The session and the part come from the C interface
! through bind(C).
program legacy_surfaces
  use iso_c_binding, only: c_int, c_char, c_null_char
  implicit none
  interface
    integer(c_int) function zy_initialize() bind(C, name='ZY_initialize')
      import :: c_int
    end function
    integer(c_int) function zy_terminate() bind(C, name='ZY_terminate')
      import :: c_int
    end function
    integer(c_int) function zy_part_new(name, units, part) bind(C, name='ZY_PART_new')
      import :: c_int, c_char
      character(kind=c_char), dimension(*) :: name
      integer(c_int), value :: units
      integer(c_int) :: part
    end function
    integer(c_int) function zy_part_close_all() bind(C, name='ZY_PART_close_all')
      import :: c_int
    end function
  end interface
  external :: zy5300, zy5301, zy5309, zy5453
  integer(c_int) :: part, surface, status, kind
  integer :: failures
  double precision :: base(3), top(3), radius, point(3), axis(3), r, values(12)
  character(len=64) :: name

  failures = 0
  call check(zy_initialize() == 0, 'ZY_initialize', failures)
  write (name, '(A, I0, A)') '/tmp/zy_fortran_surfaces_', getpid(), '.prt'
  part = 0
  status = zy_part_new(trim(name) // c_null_char, 1, part)
  call check(status == 0 .and. part /= 0, 'ZY_PART_new', failures)

  base = (/ 1d0, 2d0, 0d0 /)
  top = (/ 1d0, 2d0, 6d0 /)
  radius = 1.5d0
  surface = 0
  call zy5300(base, top, radius, 0, surface)
  call check(surface /= 0, 'zy5300 makes a cylinder', failures)
  r = 0d0
  call zy5301(surface, point, axis, r)
  call check(abs(r - 1.5d0) < 1d-9, 'zy5301 reads radius 1.5', failures)
  call check(abs(point(1) - 1d0) < 1d-9 .and. abs(point(2) - 2d0) < 1d-9, 'zy5301 reads the axis point', failures)
  call check(abs(abs(axis(3)) - 1d0) < 1d-9, 'zy5301 reads the axis', failures)
  values = 0d0
  call zy5309(surface, values)
  call check(abs(abs(values(4) - values(2)) - 6d0) < 1d-7 .and. abs(values(12) - 1.5d0) < 1d-9, &
             'zy5309 reads the length and radius', failures)
  kind = 0
  call zy5453(surface, kind)
  call check(kind == 16, 'zy5453: type 16', failures)

  ! Equal points make nothing.
  surface = 7
  call zy5300(base, base, radius, 0, surface)
  call check(surface == 0, 'zy5300 of equal points: 0', failures)

  status = zy_part_close_all()
  status = zy_terminate()
  if (failures > 0) then
    print '(I0, A)', failures, ' checks failed'
    stop 1
  end if
  print '(A)', 'all Fortran checks passed'

contains

  subroutine check(ok, what, failures)
    logical, intent(in) :: ok
    character(len=*), intent(in) :: what
    integer, intent(inout) :: failures
    if (.not. ok) then
      print '(2A)', 'FAILED: ', what
      failures = failures + 1
    end if
  end subroutine

end program legacy_surfaces
