// Replaces the screen by an error page when drawing it fails; "Попробовать снова" draws it again.

import { Component, type ErrorInfo, type ReactNode } from 'react';
import { Button } from '../../shell/ui/Button';

interface State {
  error: Error | null;
  attempt: number;
}

export class CalculatorErrorBoundary extends Component<{ children: ReactNode }, State> {
  state: State = { error: null, attempt: 0 };

  static getDerivedStateFromError(error: unknown): Partial<State> {
    return { error: error instanceof Error ? error : new Error(String(error)) };
  }

  componentDidCatch(error: Error, info: ErrorInfo): void {
    console.error('Calculator Error Boundary Caught:', error, info);
  }

  render() {
    const { error, attempt } = this.state;
    if (error) {
      return (
        <div className="mx-auto max-w-3xl px-4 py-12" role="alert" data-testid="calc-error-page">
          <div className="rounded-2xl border border-rose-500/30 bg-rose-950/30 p-6">
            <h1 className="text-xl font-bold text-white">Произошла непредвиденная ошибка</h1>
            <p className="mt-2 text-sm text-slate-300">Пожалуйста, сделайте скриншот этого экрана и отправьте разработчику.</p>
            <pre className="mt-4 max-h-80 overflow-auto whitespace-pre-wrap rounded-xl bg-black/40 p-4 text-xs text-rose-200">
              {`${error.message}\n\n${error.stack ?? ''}`}
            </pre>
            <Button className="mt-6" onClick={() => this.setState({ error: null, attempt: attempt + 1 })}>Попробовать снова</Button>
          </div>
        </div>
      );
    }
    return <div key={attempt}>{this.props.children}</div>;
  }
}
