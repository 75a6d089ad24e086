! A user program of the legacy curve routines: an arc through three points
! made by zy5063 and evaluated half-way by zy5900, every argument by
! address.  Built twice, as legacy_strings.F90 is: against the earliest
! level with the compiler's trailing underscore, and against the current
! level with -fno-underscoring.  The session and the part come from the C
! interface through bind(C).
program legacy_curves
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
  external :: zy5063, zy5900
  integer(c_int) :: part, arc, status
  integer :: mode, failures
  double precision :: first(3), second(3), third(3), point(3), t
  character(len=64) :: name

  failures = 0
  call check(zy_initialize() == 0, 'ZY_initialize', failures)
  write (name, '(A, I0, A)') '/tmp/zy_fortran_curves_', getpid(), '.prt'
  part = 0
  status = zy_part_new(trim(name) // c_null_char, 1, part)
  call check(status == 0 .and. part /= 0, 'ZY_PART_new', failures)

  ! Counter-clockwise from the first point through the second to the third:
  ! centre (1, 2, 3), radius 5, a half circle whose middle is the second.
  first = (/ 6d0, 2d0, 3d0 /)
  second = (/ 1d0, 7d0, 3d0 /)
  third = (/ -4d0, 2d0, 3d0 /)
  mode = 1
  arc = 0
  call zy5063(mode, first, second, third, arc)
  call check(arc /= 0, 'zy5063 makes an arc', failures)
  t = 0.5d0
  point = 0
  call zy5900(arc, t, point)
  call check(maxval(abs(point - second)) < 1d-9, 'zy5900 at 0.5 is the second point', failures)
  t = 0d0
  call zy5900(arc, t, point)
  call check(maxval(abs(point - first)) < 1d-9, 'zy5900 at 0 is the first point', failures)

  ! Collinear points make nothing.
  third = (/ 11d0, 12d0, 3d0 /)
  second = (/ 8.5d0, 7d0, 3d0 /)
  arc = 0
  call zy5063(mode, first, second, third, arc)
  call check(arc == 0, 'zy5063 of collinear points: arc 0', failures)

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

end program legacy_curves
